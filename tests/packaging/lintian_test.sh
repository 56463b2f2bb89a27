#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds both Debian packages with CPack and checks them as Debian would: lintian finds
# nothing (not even informational or pedantic tags beyond the kept list below), the control
# fields are complete, and each package holds exactly its files. Builds nothing into the
# running system, so it runs whenever lintian is installed (always in CI).
#
# Usage: lintian_test.sh CPACK_COMMAND BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

cpack=$1
build=$2
app_id=com.tormesk.Larkvane
need_tool lintian lintian
need_tool dpkg-shlibdeps dpkg-dev

# Informational or pedantic tags kept on purpose, one extended regular expression a line
# ("TAG_CODE: package: tag ..."). None at present.
kept_tags=()

version=$(project_version "$build")
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
at_exit rm -rf "$work"

out=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" 2>&1)
status=$?
check_equal "cpack -G DEB exits 0" 0 "$status"
[ "$status" -eq 0 ] || printf '%s\n' "$out"
main_deb=$work/larkvane_${version}_$arch.deb
demo_deb=$work/larkvane-demo_${version}_$arch.deb
check "larkvane_${version}_$arch.deb built" test -f "$main_deb"
check "larkvane-demo_${version}_$arch.deb built" test -f "$demo_deb"
if [ ! -f "$main_deb" ] || [ ! -f "$demo_deb" ]; then finish; fi

# --- lintian -----------------------------------------------------------------------------
# Every tag, down to informational and pedantic ones; the note about running as root goes
# to standard error and is no finding.
tags=$(lintian --info --pedantic --tag-display-limit 0 "$main_deb" "$demo_deb" 2>/dev/null)
status=$?
echo "lintian $(lintian --version | awk '{print $2}') on both packages:"
printf '%s\n' "${tags:-(no tags)}" | sed 's/^/      /'
check_equal "lintian exits 0" 0 "$status"
unexpected=$(printf '%s\n' "$tags" | grep -E '^[EWIPX]: ')
for kept in "${kept_tags[@]}"; do
    unexpected=$(printf '%s\n' "$unexpected" | grep -vE "$kept")
done
check_equal "lintian: no errors, warnings or unexplained tags" "" "$unexpected"

# --- control fields ----------------------------------------------------------------------
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$main_deb" "$demo_deb"; do
    name=$(field "$deb" Package)
    check_equal "$name: Version is the project version" "$version" "$(field "$deb" Version)"
    check_equal "$name: Maintainer with address" \
        "Larkvane developers <larkvane@tormesk.com>" "$(field "$deb" Maintainer)"
    check_equal "$name: Section" science "$(field "$deb" Section)"
    check_equal "$name: Homepage" https://www.tormesk.com "$(field "$deb" Homepage)"
    description=$(field "$deb" Description)
    check "$name: long description below the summary" \
        test "$(printf '%s\n' "$description" | wc -l)" -ge 3
    check_equal "$name: no description line over 80 characters" "" \
        "$(printf '%s\n' "$description" | awk 'length > 80')"
done
check_equal "larkvane: summary" "remote panel for a handheld two-channel USB oscilloscope" \
    "$(field "$main_deb" Description | head -n 1)"
check_equal "larkvane-demo: summary" "try Larkvane on an emulated oscilloscope" \
    "$(field "$demo_deb" Description | head -n 1)"
check_contains "larkvane-demo depends on this very larkvane" "larkvane (= $version)" \
    "$(field "$demo_deb" Depends)"
check_contains "larkvane-demo depends on umockdev (umockdev-wrapper)" "umockdev," \
    "$(field "$demo_deb" Depends)"
check_contains "larkvane-demo depends on libumockdev0 (found by dpkg-shlibdeps)" \
    libumockdev0 "$(field "$demo_deb" Depends)"

# --- contents: exactly these files, and nothing else ------------------------------------
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $NF}' | sort; }
expected_main=$(
    {
        printf '%s\n' ./usr/bin/larkvane \
            ./usr/lib/udev/rules.d/70-larkvane.rules \
            ./usr/share/applications/$app_id.desktop \
            ./usr/share/doc/larkvane/README.md \
            ./usr/share/doc/larkvane/changelog.gz \
            ./usr/share/doc/larkvane/copyright \
            ./usr/share/man/man1/larkvane.1.gz \
            ./usr/share/metainfo/$app_id.metainfo.xml
        for size in 16 24 32 48 64 128 256 512; do
            echo "./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        done
    } | sort
)
expected_demo=$(printf '%s\n' ./usr/bin/larkvane-demo \
    ./usr/share/doc/larkvane-demo/changelog.gz \
    ./usr/share/doc/larkvane-demo/copyright \
    ./usr/share/man/man1/larkvane-demo.1.gz | sort)
check_equal "larkvane holds exactly its files" "$expected_main" "$(files_of "$main_deb")"
check_equal "larkvane-demo holds exactly its files" "$expected_demo" "$(files_of "$demo_deb")"
# --- hardening, where lintian looks no further than the compiler's defaults ----------------
need_tool readelf binutils
mkdir -p "$work/root"
dpkg-deb -x "$main_deb" "$work/root"
dpkg-deb -x "$demo_deb" "$work/root"
for program in larkvane larkvane-demo; do
    binary=$work/root/usr/bin/$program
    check_contains "$program: position-independent executable" "DYN (Position-Independent" \
        "$(readelf -hW "$binary")"
    check_contains "$program: read-only relocations" GNU_RELRO "$(readelf -lW "$binary")"
    check_contains "$program: bound now" BIND_NOW "$(readelf -dW "$binary")"
    check_contains "$program: stack protector" __stack_chk_fail "$(readelf --dyn-syms -W "$binary")"
    check_equal "$program: stripped, without .comment" "" \
        "$(readelf -SW "$binary" | grep -oE '\.(symtab|comment|debug_info)' | sort -u)"
done

echo "larkvane files:"
files_of "$main_deb" | sed 's/^/      /'
echo "larkvane-demo files:"
files_of "$demo_deb" | sed 's/^/      /'

finish
