#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# install.sh and uninstall.sh against temporary roots: the rule they write, idempotence,
# repair of a stale rule, removal, and refusal without root.
#
# Usage: install_script_test.sh REPO_ROOT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

repo=$(cd "$1" && pwd)
install_sh=$repo/install.sh
uninstall_sh=$repo/uninstall.sh
rule=etc/udev/rules.d/70-larkvane.rules
uaccess_line='SUBSYSTEM=="usb", ENV{DEVTYPE}=="usb_device", ATTR{idVendor}=="5345", ATTR{idProduct}=="1234", TAG+="uaccess"'
group_line='SUBSYSTEM=="usb", ENV{DEVTYPE}=="usb_device", ATTR{idVendor}=="5345", ATTR{idProduct}=="1234", GROUP="plugdev", MODE="0660"'

work=$(mktemp -d)
at_exit rm -rf "$work"

files_below() { (cd "$1" && find . \( -type f -o -type l \) | sort | tr '\n' ' '); }
rule_lines() { grep -v '^#' "$1" | grep -v '^$'; }

# --- The rule written for each kind of target system ------------------------------------
# name | /etc/group of the target ("-": none) | plugdev fallback expected
cases=(
    'plugdev-present|root:x:0:\nplugdev:x:46:alice|yes'
    'similar-name-only|root:x:0:\nplugdevs:x:47:|no'
    'no-group-file|-|no'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name groups fallback <<<"$entry"
    root=$work/$name
    mkdir -p "$root/etc"
    [ "$groups" != - ] && printf '%b\n' "$groups" >"$root/etc/group"
    before=$(files_below "$root")

    out=$("$install_sh" --root "$root" 2>&1)
    check_equal "$name: install exits 0" 0 $?
    check "$name: rule written" test -f "$root/$rule"
    check_equal "$name: rule mode is 0644" 644 "$(file_mode "$root/$rule")"
    check "$name: uaccess line" grep -qxF "$uaccess_line" "$root/$rule"
    if [ "$fallback" = yes ]; then
        check "$name: plugdev fallback line" grep -qxF "$group_line" "$root/$rule"
    else
        check "$name: no group fallback" bash -c "! grep -q GROUP= '$root/$rule'"
    fi
    check "$name: no world-writable MODE" no_world_writable_mode "$root/$rule"
    check_equal "$name: nothing but the rule written" \
        "$before./$rule " "$(files_below "$root")"
    check_contains "$name: says udev is left alone" "left alone" "$out"

    # Idempotence: the second run changes nothing, not even the file's inode or time.
    stamp=$(stat -c '%i %Y %a' "$root/$rule")
    sum=$(sha256sum <"$root/$rule")
    out=$("$install_sh" --root "$root" 2>&1)
    check_equal "$name: second install exits 0" 0 $?
    check_contains "$name: second install reports up to date" "up to date" "$out"
    check_equal "$name: second install leaves the rule as it was" \
        "$stamp $sum" "$(stat -c '%i %Y %a' "$root/$rule") $(sha256sum <"$root/$rule")"
    check_equal "$name: no temporary files left" "$before./$rule " "$(files_below "$root")"

    "$uninstall_sh" --root "$root" >/dev/null 2>&1
    check_equal "$name: uninstall exits 0" 0 $?
    check_equal "$name: uninstall leaves the root as before" "$before" "$(files_below "$root")"
    "$uninstall_sh" --root "$root" >/dev/null 2>&1
    check_equal "$name: second uninstall exits 0" 0 $?
done

# --- The packaged rule grants the same access as install.sh's ---------------------------
root=$work/packaged
mkdir -p "$root/etc"
printf 'plugdev:x:46:\n' >"$root/etc/group"
"$install_sh" --root "$root" >/dev/null 2>&1
check_equal "packaged rule matches install.sh's rule" \
    "$(rule_lines "$repo/packaging/70-larkvane.rules")" "$(rule_lines "$root/$rule")"

# --- DESTDIR works like --root ----------------------------------------------------------
root=$work/destdir
mkdir -p "$root"
DESTDIR=$root "$install_sh" >/dev/null 2>&1
check_equal "DESTDIR: install exits 0" 0 $?
check "DESTDIR: rule written below DESTDIR" test -f "$root/$rule"
DESTDIR=$root "$uninstall_sh" >/dev/null 2>&1
check "DESTDIR: uninstall removes it" test ! -e "$root/$rule"

# --- A stale or loosened rule is repaired -----------------------------------------------
root=$work/stale
mkdir -p "$root/${rule%/*}"
printf '# an older rule\nSUBSYSTEM=="usb", MODE="0666"\n' >"$root/$rule"
chmod 0666 "$root/$rule"
"$install_sh" --root "$root" >/dev/null 2>&1
check_equal "stale: install exits 0" 0 $?
check_equal "stale: mode repaired to 0644" 644 "$(file_mode "$root/$rule")"
check "stale: content replaced" grep -qxF "$uaccess_line" "$root/$rule"
check "stale: old world-writable mode gone" no_world_writable_mode "$root/$rule"

# --- uninstall.sh leaves a rule of the same name that it did not write ------------------
root=$work/foreign
mkdir -p "$root/${rule%/*}"
printf '# written by hand\n' >"$root/$rule"
out=$("$uninstall_sh" --root "$root" 2>&1)
status=$?
check "foreign: uninstall fails" test "$status" -ne 0
check "foreign: rule left in place" test -f "$root/$rule"
check_contains "foreign: says why" "not written by install.sh" "$out"

# --- Bad arguments ----------------------------------------------------------------------
# arguments | expected status
bad_args=(
    '--bogus|2'
    '--root|2'
    "--root $work/does-not-exist|1"
)
for entry in "${bad_args[@]}"; do
    IFS='|' read -r args expected <<<"$entry"
    for script in "$install_sh" "$uninstall_sh"; do
        # shellcheck disable=SC2086 # the arguments are meant to be split
        "$script" $args >/dev/null 2>&1
        check_equal "${script##*/} $args: exit status" "$expected" $?
    done
done

# --- Refusal without root ---------------------------------------------------------------
# The scripts are copied where an unprivileged user can read them; the live rule must stay
# exactly as it was (usually absent).
if [ "$(id -u)" -eq 0 ]; then
    as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
    as_user() { "$@"; }
fi
shared=$(mktemp -d /tmp/larkvane-refusal.XXXXXX)
at_exit rm -rf "$shared"
chmod 755 "$shared"
cp "$install_sh" "$uninstall_sh" "$shared/"
live_before=$(stat -c '%i %Y' /$rule 2>/dev/null || echo absent)
for script in install.sh uninstall.sh; do
    out=$(cd / && as_user "$shared/$script" 2>&1)
    status=$?
    check "$script as non-root: fails" test "$status" -ne 0
    check_contains "$script as non-root: tells the user to run it as root" "must be run as root" "$out"
    check_equal "$script as non-root: live rule untouched" \
        "$live_before" "$(stat -c '%i %Y' /$rule 2>/dev/null || echo absent)"
done

finish
