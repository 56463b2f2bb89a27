#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The manual pages as the build makes them: man formats them without a single warning, they
# carry the project version and release date, and larkvane(1) documents every option the
# program takes and every exit status it can end with.
#
# Usage: manpage_test.sh BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

build=$1
pages=$build/packaging/generated
version=$(project_version "$build")
need_tool man man-db

# The same call lintian makes to find warnings in a manual page.
man_warnings() {
    { LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" \
        >/dev/null; } 2>&1
}
# The page as a reader sees it, without formatting.
man_text() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | col -b; }

for page in larkvane larkvane-demo; do
    file=$pages/$page.1.gz
    check "$page(1) built" test -f "$file"
    check_equal "$page(1): man --warnings reports nothing" "" "$(man_warnings "$file")"
    check_equal "$page(1): every placeholder filled in" "" "$(zcat "$file" | grep -o '@[A-Z_]*@')"
    check_contains "$page(1): title line has the version" "\"Larkvane $version\"" \
        "$(zcat "$file" | grep '^\.TH')"
    check "$page(1): compressed without a time stamp" \
        test "$(od -An -tu4 -j4 -N4 "$file" | tr -d ' ')" = 0
done

text=$(man_text "$pages/larkvane.1.gz")
# section | what it must say
expected=(
    'NAME|larkvane - remote panel for a handheld two-channel USB oscilloscope'
    'OPTIONS|-h, --help'
    'OPTIONS|-v, --version'
    'OPTIONS|--reset-settings'
    'FILES|~/.config/Tormesk/Larkvane.conf'
    'OPTIONS|-platform name'
    'OPTIONS|-style name'
    'ACCESS TO THE INSTRUMENT|/usr/lib/udev/rules.d/70-larkvane.rules'
    'ACCESS TO THE INSTRUMENT|TAG+="uaccess"'
    'ACCESS TO THE INSTRUMENT|plugdev'
    'FILES|/usr/share/applications/com.tormesk.Larkvane.desktop'
    'FILES|/usr/share/metainfo/com.tormesk.Larkvane.metainfo.xml'
    'FILES|Troubleshooting'
)
# The text of one section: from its heading to the next heading.
section() { printf '%s\n' "$text" | awk -v s="$1" '/^[A-Z]/ { on = ($0 == s) } on'; }
for entry in "${expected[@]}"; do
    IFS='|' read -r heading needle <<<"$entry"
    check_contains "larkvane(1) $heading: $needle" "$needle" "$(section "$heading")"
done

# Each exit status the program can end with has an entry of its own.
for status in 0 2 255; do
    check "larkvane(1) EXIT STATUS: an entry for $status" \
        grep -qE "^ +$status +[A-Z]" <<<"$(section 'EXIT STATUS')"
done

# Every option the program's --help lists is in the page.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/src/larkvane" --help)
for option in $(printf '%s\n' "$help" | grep -oE '^  -[a-z], --[a-z-]+' | grep -oE -- '--[a-z-]+'); do
    check_contains "larkvane(1) documents $option" "$option" "$(section OPTIONS)"
done

demo_text=$(man_text "$pages/larkvane-demo.1.gz")
demo_help=$("$build/emulator/demo/larkvane-demo" --help)
for option in $(printf '%s\n' "$demo_help" | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    check_contains "larkvane-demo(1) documents $option" "$option" "$demo_text"
done

finish
