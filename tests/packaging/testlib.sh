# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# shellcheck shell=bash
# Small assertion helpers for the packaging tests (sourced, not run).
# Each check prints one line; finish prints the tally and sets the exit status.

passed=0
failed=0

# Every way out of a test goes through its tally: a test that stops early (an unset variable,
# a step that cannot go on) prints a FAIL line naming the command it stopped at, rather than
# ending without a word. Skips (status 77) stay skips.
finished=false
exit_actions=()
# at_exit COMMAND [ARGUMENTS...]: run when the test ends, whatever the way (cleanups, in the
# order given).
at_exit() { exit_actions+=("$(printf '%q ' "$@")"); }
# shellcheck disable=SC2317 # called through the EXIT trap
on_exit() {
    local status=$? command=$BASH_COMMAND action
    for action in "${exit_actions[@]}"; do eval "$action"; done
    if ! $finished && [ "$status" -ne 77 ]; then
        printf 'FAIL  %s stopped before its tally (status %d) at: %s\n' "${0##*/}" "$status" \
            "$command"
        [ "$status" -ne 0 ] || status=1
    fi
    exit "$status"
}
trap on_exit EXIT

pass() {
    passed=$((passed + 1))
    printf 'ok    %s\n' "$1"
}

fail() {
    failed=$((failed + 1))
    printf 'FAIL  %s\n' "$1"
    [ $# -gt 1 ] && printf '      %s\n' "${@:2}"
    return 0
}

# check DESCRIPTION COMMAND...: passes when the command succeeds.
check() {
    local description=$1
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}

# check_equal DESCRIPTION EXPECTED ACTUAL
check_equal() {
    if [ "$2" = "$3" ]; then
        pass "$1"
    else
        fail "$1" "expected: $2" "actual:   $3"
    fi
}

# check_contains DESCRIPTION NEEDLE HAYSTACK
check_contains() {
    case $3 in
    *"$2"*) pass "$1" ;;
    *) fail "$1" "missing: $2" "in:      $3" ;;
    esac
}

file_mode() { stat -c %a "$1"; }

# need_tool COMMAND PACKAGE: a tool the test cannot do without. Missing, it skips the test
# (exit 77), except in CI (CI=true), which installs every tool and where nothing may skip.
need_tool() {
    command -v "$1" >/dev/null && return 0
    if [ "${CI:-}" = true ]; then
        fail "$1 not installed (package $2), which CI must have"
        finish
    fi
    echo "skipped: $1 not installed (package $2)"
    exit 77
}

# The project version, as CMake's project() command set it in the build tree.
project_version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"; }

# Width and height of a PNG from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    printf '%sx%s' "$w" "$h"
}

# PNG colour type: 2 = RGB, 6 = RGBA.
png_colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' ')" = 89504e470d0a1a0a ]; }

# No MODE="..." in a udev rule may give write access to everyone.
no_world_writable_mode() {
    local mode
    while read -r mode; do
        [ -z "$mode" ] || (((8#$mode & 8#002) == 0)) || return 1
    done < <(grep -oE 'MODE:?="?[0-7]+' "$1" | grep -oE '[0-7]+$')
    return 0
}

finish() {
    finished=true
    printf '%d passed, %d failed\n' "$passed" "$failed"
    [ "$failed" -eq 0 ]
    exit
}
