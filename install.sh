#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Lets the logged-in user open the Larkvane oscilloscope (USB 5345:1234) by installing one
# udev rule, /etc/udev/rules.d/70-larkvane.rules, then asks udev to apply it to an instrument
# that is already plugged in. Run as root. uninstall.sh (the same as install.sh --uninstall)
# removes the rule again; a rule of that name that this script did not write is left alone.
#
# Usage: install.sh [--uninstall] [--root DIR]
#   --uninstall  remove the rule instead
#   --root DIR   work below DIR instead of / (also taken from DESTDIR); udev is left alone
#                and root is not required, as nothing of the running system changes.
set -eu

prog=${0##*/}
rule_name=70-larkvane.rules # must sort before 73-seat-late.rules, where uaccess is applied
rules_dir=etc/udev/rules.d
vendor=5345
product=1234
fallback_group=plugdev
marker="# Written by Larkvane's install.sh; uninstall.sh removes it."

die() {
    printf '%s: %s\n' "$prog" "$*" >&2
    exit 1
}

usage() {
    printf 'Usage: %s [--uninstall] [--root DIR]\n' "$prog"
}

root=${DESTDIR:-/}
action=install
while [ $# -gt 0 ]; do
    case $1 in
    --uninstall)
        action=remove
        shift
        ;;
    --root)
        [ $# -ge 2 ] || { usage >&2; exit 2; }
        root=$2
        shift 2
        ;;
    --root=*)
        root=${1#--root=}
        shift
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    *)
        printf '%s: unknown argument: %s\n' "$prog" "$1" >&2
        usage >&2
        exit 2
        ;;
    esac
done

[ -d "$root" ] || die "no such directory: $root"
root=$(cd "$root" && pwd -P)
live_system=false
[ "$root" = / ] && live_system=true

if $live_system && [ "$(id -u)" -ne 0 ]; then
    die "must be run as root to $action the udev rule, e.g.: sudo sh $0"
fi

# The group fallback is only written where the target system has that group; without it
# udev would complain about an unknown group on every event.
target_has_fallback_group() {
    if $live_system; then
        getent group "$fallback_group" >/dev/null 2>&1
    else
        [ -r "$root/etc/group" ] && grep -q "^$fallback_group:" "$root/etc/group"
    fi
}

rule_text() {
    match="SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"$vendor\", ATTR{idProduct}==\"$product\""
    printf '%s\n' "$marker"
    printf '%s\n' "# The user at the local seat gets access through the seat manager (uaccess)."
    printf '%s, TAG+="uaccess"\n' "$match"
    if target_has_fallback_group; then
        printf '%s\n' "# Without a seat manager, members of $fallback_group get access instead."
        printf '%s, GROUP="%s", MODE="0660"\n' "$match" "$fallback_group"
    fi
}

reload_udev() {
    if ! $live_system; then
        echo "$prog: worked below $root, so the running udev is left alone"
        return 0
    fi
    if ! command -v udevadm >/dev/null 2>&1; then
        echo "$prog: udevadm not found; the rule applies once udev runs and the instrument is plugged in"
        return 0
    fi
    if ! udevadm control --reload-rules; then
        echo "$prog: udev is not running; the rule applies once it runs" >&2
        return 0
    fi
    # Re-run the rules for an instrument that is already attached (after a removal it goes
    # back to the default permissions).
    udevadm trigger --action=change --subsystem-match=usb \
        --attr-match=idVendor="$vendor" --attr-match=idProduct="$product" ||
        echo "$prog: could not re-trigger udev; unplug and replug the instrument" >&2
}

dir=$root/$rules_dir
target=$dir/$rule_name

if [ "$action" = remove ]; then
    if [ ! -e "$target" ] && [ ! -L "$target" ]; then
        echo "$prog: $target is not installed; nothing to do"
        exit 0
    fi
    if [ -L "$target" ] || [ "$(head -n 1 "$target")" != "$marker" ]; then
        die "$target was not written by install.sh; left in place"
    fi
    rm -f "$target"
    echo "$prog: removed $target"
    reload_udev
    exit 0
fi

umask 022
mkdir -p "$dir"

# Written to a temporary file beside the rule and moved into place, so udev never reads a
# half-written rule.
tmp=$(mktemp "$dir/.$rule_name.XXXXXX")
trap 'rm -f "$tmp"' EXIT
rule_text >"$tmp"
chmod 0644 "$tmp"

if [ -f "$target" ] && [ ! -L "$target" ] && cmp -s "$tmp" "$target" &&
    [ "$(stat -c %a "$target")" = 644 ]; then
    echo "$prog: $target is up to date"
else
    mv -f "$tmp" "$target"
    echo "$prog: installed $target"
fi

reload_udev
