#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# `cmake --install` of the build tree into a temporary DESTDIR with prefix /usr: the programs,
# the desktop entry, icons, metainfo, udev rule, manual pages and documents land where a
# desktop, udev and man look for them; the desktop entry and metainfo pass their validators,
# and everything names the one project version.
#
# Usage: install_layout_test.sh CMAKE_COMMAND BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

cmake=$1
build=$2
app_id=com.tormesk.Larkvane

version=$(project_version "$build")
dest=$(mktemp -d)
at_exit rm -rf "$dest"

out=$(DESTDIR=$dest "$cmake" --install "$build" --prefix /usr 2>&1)
status=$?
check_equal "cmake --install exits 0" 0 "$status"
[ "$status" -eq 0 ] || printf '%s\n' "$out"

usr=$dest/usr
binary=$usr/bin/larkvane
demo=$usr/bin/larkvane-demo
desktop=$usr/share/applications/$app_id.desktop
icon=$usr/share/icons/hicolor/512x512/apps/$app_id.png
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
rule=$usr/lib/udev/rules.d/70-larkvane.rules

check "program installed and executable" test -x "$binary"
check "demo launcher installed and executable" test -x "$demo"
# The shown version is the project version; --version needs no display.
check_equal "installed larkvane --version" "Larkvane v$version" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --version 2>&1)"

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

# Icons: every common size of the hicolor theme, each a PNG of its folder's size with an
# alpha channel, so no desktop has to scale the 512-pixel one down.
for size in 16 24 32 48 64 128 256 512; do
    sized=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    check "icon ${size}: is a PNG" is_png "$sized"
    check_equal "icon ${size}: is ${size}x${size}" "${size}x${size}" "$(png_size "$sized")"
    check_equal "icon ${size}: has an alpha channel (RGBA)" 6 "$(png_colour_type "$sized")"
done
check_equal "no icon in other sizes" 8 \
    "$(find "$usr/share/icons" -name "$app_id.*" | wc -l)"

# Metainfo: validates offline and points at the desktop entry and program installed here.
check "metainfo installed" test -f "$metainfo"
check_contains "metainfo id is the application id" "<id>$app_id</id>" "$(cat "$metainfo")"
check_contains "metainfo launches the installed desktop entry" \
    "<launchable type=\"desktop-id\">${desktop##*/}</launchable>" "$(cat "$metainfo")"
check_contains "metainfo provides the installed program" \
    "<binary>${binary##*/}</binary>" "$(cat "$metainfo")"
check_contains "metainfo project licence" \
    "<project_license>GPL-3.0-or-later</project_license>" "$(cat "$metainfo")"
check_contains "metainfo metadata licence" \
    "<metadata_license>CC0-1.0</metadata_license>" "$(cat "$metainfo")"
check_contains "metainfo release is the project version" \
    "<release version=\"$version\" date=\"" "$(cat "$metainfo")"
if command -v appstreamcli >/dev/null; then
    check "metainfo validates (appstreamcli validate --no-net)" \
        appstreamcli validate --no-net "$metainfo"
    # Pedantic: nothing but the hints kept on purpose. The component id keeps its capital
    # letter: it is the desktop file id the running program announces, and renaming it
    # would orphan existing menu entries.
    kept_hints='^P: com\.tormesk\.Larkvane:[0-9]+: cid-contains-uppercase-letter com\.tormesk\.Larkvane$'
    out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1)
    check_equal "metainfo: appstreamcli --pedantic finds only the kept hints" "" \
        "$(printf '%s\n' "$out" | grep -E '^[EWIP]: ' | grep -vE "$kept_hints")"
else
    echo "skip  appstreamcli not installed (package appstream)"
fi

# Manual pages, compressed, and the licence and changelog in the documents' folder.
for page in larkvane larkvane-demo; do
    man_page=$usr/share/man/man1/$page.1.gz
    check "manual page $page(1) installed compressed" gzip -t "$man_page"
    check_contains "manual page $page(1) names the version" "Larkvane $version" \
        "$(zcat "$man_page" | sed -n '/^\.TH/p')"
done
check_equal "licence is the DEP-5 copyright file" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -n 1 "$usr/share/doc/larkvane/copyright")"
check_contains "changelog names the version" "larkvane ($version)" \
    "$(zcat "$usr/share/doc/larkvane/changelog.gz" | head -n 1)"

# udev rule: in <prefix>/lib/udev/rules.d, never under the multiarch library directory.
check "udev rule in lib/udev/rules.d" test -f "$rule"
check_equal "udev rule mode is 0644" 644 "$(file_mode "$rule")"
check "udev rule grants seat access" grep -q 'TAG+="uaccess"' "$rule"
check "udev rule has no world-writable MODE" no_world_writable_mode "$rule"
stray=$(find "$usr/lib" -path '*-linux-gnu*' -name '*.rules' 2>/dev/null)
check_equal "no udev rule under a multiarch directory" "" "$stray"

finish
