#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# `cmake --install` of the build tree into a temporary DESTDIR with prefix /usr: the program,
# its desktop entry, icon, metainfo and udev rule land where a desktop and udev look for them,
# and the desktop entry and metainfo pass their validators.
#
# Usage: install_layout_test.sh CMAKE_COMMAND BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

cmake=$1
build=$2
app_id=com.tormesk.Larkvane

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

out=$(DESTDIR=$dest "$cmake" --install "$build" --prefix /usr 2>&1)
status=$?
check_equal "cmake --install exits 0" 0 "$status"
[ "$status" -eq 0 ] || printf '%s\n' "$out"

usr=$dest/usr
binary=$usr/bin/larkvane
desktop=$usr/share/applications/$app_id.desktop
icon=$usr/share/icons/hicolor/512x512/apps/$app_id.png
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
rule=$usr/lib/udev/rules.d/70-larkvane.rules

check "program installed and executable" test -x "$binary"

# Desktop entry: the launcher starts the installed program with the installed icon.
check "desktop entry installed" test -f "$desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
check_equal "desktop entry Exec names the installed program" "${binary##*/}" "$(entry Exec)"
check_equal "desktop entry Icon names the installed icon" "${icon##*/}" "$(entry Icon).png"
check_equal "desktop entry categories" "Science;Electronics;Engineering;" "$(entry Categories)"
if command -v desktop-file-validate >/dev/null; then
    check "desktop entry validates" desktop-file-validate "$desktop"
else
    echo "skip  desktop-file-validate not installed (package desktop-file-utils)"
fi

# Icon: 512 x 512 with an alpha channel, in the size folder that matches it.
check "icon is a PNG" is_png "$icon"
check_equal "icon is 512x512" 512x512 "$(png_size "$icon")"
check_equal "icon has an alpha channel (RGBA)" 6 "$(png_colour_type "$icon")"

# Metainfo: validates offline and points at the desktop entry and program installed here.
check "metainfo installed" test -f "$metainfo"
check_contains "metainfo id is the application id" "<id>$app_id</id>" "$(cat "$metainfo")"
check_contains "metainfo launches the installed desktop entry" \
    "<launchable type=\"desktop-id\">${desktop##*/}</launchable>" "$(cat "$metainfo")"
check_contains "metainfo provides the installed program" \
    "<binary>${binary##*/}</binary>" "$(cat "$metainfo")"
if command -v appstreamcli >/dev/null; then
    check "metainfo validates (appstreamcli validate --no-net)" \
        appstreamcli validate --no-net "$metainfo"
else
    echo "skip  appstreamcli not installed (package appstream)"
fi

# udev rule: in <prefix>/lib/udev/rules.d, never under the multiarch library directory.
check "udev rule in lib/udev/rules.d" test -f "$rule"
check_equal "udev rule mode is 0644" 644 "$(file_mode "$rule")"
check "udev rule grants seat access" grep -q 'TAG+="uaccess"' "$rule"
check "udev rule has no world-writable MODE" no_world_writable_mode "$rule"
stray=$(find "$usr/lib" -path '*-linux-gnu*' -name '*.rules' 2>/dev/null)
check_equal "no udev rule under a multiarch directory" "" "$stray"

finish
