#!/bin/sh
# Removes the udev rule that install.sh wrote, /etc/udev/rules.d/70-larkvane.rules, and asks
# udev to forget it. Run as root. A rule of that name that install.sh did not write is left
# in place.
#
# Usage: uninstall.sh [--root DIR]
#   --root DIR   remove below DIR instead of / (also taken from DESTDIR); udev is left alone
#                and root is not required, as nothing of the running system changes.
set -eu

prog=${0##*/}
rule_name=70-larkvane.rules
rules_dir=etc/udev/rules.d
vendor=5345
product=1234
marker="# Written by Larkvane's install.sh; uninstall.sh removes it."

die() {
    printf '%s: %s\n' "$prog" "$*" >&2
    exit 1
}

usage() {
    printf 'Usage: %s [--root DIR]\n' "$prog"
}

root=${DESTDIR:-/}
while [ $# -gt 0 ]; do
    case $1 in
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
    die "must be run as root to remove the udev rule, e.g.: sudo sh $0"
fi

target=$root/$rules_dir/$rule_name

if [ ! -e "$target" ] && [ ! -L "$target" ]; then
    echo "$prog: $target is not installed; nothing to do"
    exit 0
fi
if [ -L "$target" ] || [ "$(head -n 1 "$target")" != "$marker" ]; then
    die "$target was not written by install.sh; left in place"
fi

rm -f "$target"
echo "$prog: removed $target"

if ! $live_system; then
    echo "$prog: removed below $root, so the running udev is left alone"
elif ! command -v udevadm >/dev/null 2>&1; then
    echo "$prog: udevadm not found; nothing to reload"
elif udevadm control --reload-rules; then
    # The attached instrument goes back to the default permissions.
    udevadm trigger --action=change --subsystem-match=usb \
        --attr-match=idVendor="$vendor" --attr-match=idProduct="$product" ||
        echo "$prog: could not re-trigger udev; unplug and replug the instrument" >&2
else
    echo "$prog: udev is not running; nothing to reload" >&2
fi
