#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds the Debian packages with CPack, checks the control fields and contents of larkvane,
# installs larkvane and larkvane-demo with dpkg, runs them as installed and removes them
# again. This changes the running system, so it runs only as root and only when asked: in CI
# (CI=true) or with LARKVANE_TEST_DEB=1. Exit 77 means skipped.
#
# Usage: deb_package_test.sh CPACK_COMMAND BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

cpack=$1
build=$2
app_id=com.tormesk.Larkvane

skip() {
    echo "skipped: $*"
    exit 77
}
[ "${CI:-}" = true ] || [ "${LARKVANE_TEST_DEB:-}" = 1 ] ||
    skip "installs a package; set LARKVANE_TEST_DEB=1 to run it outside CI"
[ "$(id -u)" -eq 0 ] || skip "dpkg -i needs root"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps not installed (package dpkg-dev)"
for package in larkvane larkvane-demo; do
    if dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q installed; then
        skip "a $package package is already installed; it is left alone"
    fi
done
version=$(project_version "$build")

work=$(mktemp -d)
installed=false
# shellcheck disable=SC2317 # called at the end of the test
cleanup() {
    $installed && dpkg --purge larkvane-demo larkvane >/dev/null 2>&1
    rm -rf "$work"
}
at_exit cleanup

# Another process (apt) may hold the dpkg lock for a while.
dpkg_waiting() {
    local out
    for _ in $(seq 1 30); do
        if out=$(dpkg "$@" 2>&1); then
            return 0
        fi
        case $out in
        *lock*) sleep 2 ;;
        *)
            printf '%s\n' "$out"
            return 1
            ;;
        esac
    done
    printf '%s\n' "$out"
    return 1
}

start=$(date +%s.%N)
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
out=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" 2>&1)
status=$?
check_equal "cpack -G DEB exits 0" 0 "$status"
[ "$status" -eq 0 ] || printf '%s\n' "$out"
built=$(date +%s.%N)

deb=$(find "$work" -maxdepth 1 -name 'larkvane_*.deb' | head -n 1)
demo_deb=$(find "$work" -maxdepth 1 -name 'larkvane-demo_*.deb' | head -n 1)
check "package file built" test -f "$deb"
check "demo package file built" test -f "$demo_deb"
if [ ! -f "$deb" ] || [ ! -f "$demo_deb" ]; then finish; fi

field() { dpkg-deb -f "$deb" "$1"; }
check_equal "Package" larkvane "$(field Package)"
check_equal "Section" science "$(field Section)"
check_equal "Maintainer" "Larkvane developers <larkvane@tormesk.com>" "$(field Maintainer)"
check_equal "Homepage" https://www.tormesk.com "$(field Homepage)"
# dpkg-shlibdeps found the libraries the program links.
check_contains "Depends names the Qt widgets library" libqt6widgets6 "$(field Depends)"
check_contains "Depends names libusb" libusb-1.0-0 "$(field Depends)"
check_contains "Depends names Qt's print support" libqt6printsupport6 "$(field Depends)"
check_contains "Depends names Qt SQL" libqt6sql6 "$(field Depends)"
# The SQLite driver, which recordings need, is a plugin: named by hand.
check_contains "Depends names Qt SQL's SQLite driver" libqt6sql6-sqlite "$(field Depends)"
# Both are plugins the program finds at run time, so neither is a Depends.
check_contains "Recommends Qt's Wayland plugin" qt6-wayland "$(field Recommends)"
check_contains "Recommends Qt's own translations" qt6-translations-l10n "$(field Recommends)"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/larkvane \
    ./usr/share/applications/$app_id.desktop \
    ./usr/share/icons/hicolor/512x512/apps/$app_id.png \
    ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/lib/udev/rules.d/70-larkvane.rules; do
    check_contains "package holds $path" "$path" "$contents"
done

check "dpkg -i installs the packages" dpkg_waiting -i "$deb" "$demo_deb"
installed=true
for path in /usr/bin/larkvane /usr/share/applications/$app_id.desktop \
    /usr/share/icons/hicolor/512x512/apps/$app_id.png \
    /usr/share/metainfo/$app_id.metainfo.xml /usr/lib/udev/rules.d/70-larkvane.rules \
    /usr/bin/larkvane-demo; do
    check "installed: $path" test -e "$path"
done
for package in larkvane larkvane-demo; do
    check_equal "$package is configured" "install ok installed" \
        "$(dpkg-query -W -f '${Status}' "$package" 2>/dev/null)"
done

# As a user would run them: by name, from PATH, without a display.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LARKVANE_BIN "$@"; }
check_equal "larkvane --version" "Larkvane v$version" "$(cd / && headless larkvane --version)"
# Minimal container images tell dpkg not to unpack manual pages at all.
if grep -rqs 'path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d; then
    echo "skip  man lookup: dpkg here does not install manual pages (path-exclude)"
else
    check_equal "man finds larkvane(1)" /usr/share/man/man1/larkvane.1.gz "$(man -w larkvane)"
    check_equal "man finds larkvane-demo(1)" /usr/share/man/man1/larkvane-demo.1.gz \
        "$(man -w larkvane-demo)"
fi
# The launcher finds the installed larkvane beside itself and runs it under umockdev.
out=$(cd / && PATH=/usr/bin:/bin headless timeout 60 larkvane-demo --offscreen -- --version 2>&1)
check_equal "larkvane-demo runs the installed larkvane" "Larkvane v$version" "$out"
# ... and that larkvane opens the emulated instrument and refreshes its screen.
(cd / && PATH=/usr/bin:/bin headless timeout 4 larkvane-demo --offscreen --log "$work/commands.log" \
    >/dev/null 2>&1)
check_contains "installed larkvane identifies the emulated instrument" "*IDN?" \
    "$(cat "$work/commands.log" 2>/dev/null)"
check_contains "installed larkvane refreshes the screen" ":DATA:WAVE:SCREen:CH2?" \
    "$(cat "$work/commands.log" 2>/dev/null)"

check "dpkg -r removes the packages" dpkg_waiting -r larkvane-demo larkvane
installed=false
check "removed: /usr/bin/larkvane" test ! -e /usr/bin/larkvane
check "removed: /usr/bin/larkvane-demo" test ! -e /usr/bin/larkvane-demo
check "removed: udev rule" test ! -e /usr/lib/udev/rules.d/70-larkvane.rules
dpkg_waiting --purge larkvane-demo larkvane >/dev/null 2>&1
done_at=$(date +%s.%N)

echo "timing: cpack $(seconds "$start" "$built") s, install and remove $(seconds "$built" "$done_at") s"
finish
