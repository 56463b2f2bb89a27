# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# shellcheck shell=bash
# Sourced by the tests of the house's checks: each runs its check on small trees it makes in
# $work/src and counts the cases that went wrong in $failed. Set check_command (the check and
# the interpreter it runs under) before calling run_case.

failed=0

# run_case NAME EXPECTED_STATUS EXPECTED_TEXT: runs the check on the tree as it is now.
run_case() {
    local name=$1 expected=$2 text=$3 status=0
    # shellcheck disable=SC2154 # check_command and work are the sourcing test's
    "${check_command[@]}" "$work/src" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: $name: the check ended with status $status, not $expected; it said:"
        cat "$work/out"
        failed=$((failed + 1))
    elif ! grep -qF -- "$text" "$work/out"; then
        echo "FAIL: $name: the check's output lacks \"$text\"; it said:"
        cat "$work/out"
        failed=$((failed + 1))
    else
        echo "ok: $name"
    fi
}
