#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Checks every quoted #include under src/ (and every custom widget's header named in a .ui
# form) against the rules in the folders' READMEs.
#
# Each folder src/<folder>/ has a README.md with one line of the form
#     May include: instrument, refresh, settings
# naming the other folders of src/ whose headers its files may include ("none" for none;
# "root" for the files at the top of src/, such as mainwindow.h). A file may always include
# headers of its own folder, and a form's generated header (ui_<name>.h) counts as the
# folder its .ui file is in. The files at the top of src/ may include any folder.
#
# Usage: check-include-rules.sh [SOURCE_ROOT]   (default: the repository's src/)
# Exit status 0 when every include keeps its folder's rule; 1, with a line per broken rule
# naming the file and the include, otherwise.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
[ -d "$src" ] || { echo "FAIL: no source folder $src" >&2; exit 1; }

failures=0
broken() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The folder an include names, or nothing when it names no file of src/: "screen/x.h" is
# screen, "x.h" beside the includer its own folder, a top-level "x.h" root.
# Files made by the build count as their sources: NAME.h from NAME.h.in, ui_NAME.h from
# NAME.ui.
include_folder() {
    local own=$1 path=$2 dir name
    name=${path##*/}
    if [[ $path == */* ]]; then
        dir=${path%/*}
    elif made_from "$src/$own" "$name"; then
        echo "$own"
        return
    else
        dir=.
    fi
    if made_from "$src/$dir" "$name"; then
        if [ "$dir" = . ]; then echo root; else echo "$dir"; fi
    fi
}
# Whether folder $1 holds header $2 or what the build makes it from.
made_from() {
    [ -e "$1/$2" ] || [ -e "$1/$2.in" ] ||
        { [[ $2 == ui_*.h ]] && [ -e "$1/$(basename "${2#ui_}" .h).ui" ]; }
}

checked=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    # Folders of resources hold no code.
    if ! compgen -G "$dir*.h" >/dev/null && ! compgen -G "$dir*.cpp" >/dev/null; then
        continue
    fi
    readme=$dir/README.md
    if [ ! -f "$readme" ]; then
        broken "src/$folder/ has no README.md with a \"May include:\" line"
        continue
    fi
    rules=$(grep -E '^May include:' "$readme" || true)
    if [ "$(grep -cE '^May include:' "$readme" || true)" -ne 1 ]; then
        broken "src/$folder/README.md needs exactly one \"May include: a, b\" line (has" \
            "$(grep -cE '^May include:' "$readme" || true))"
        continue
    fi
    allowed=" $(sed -e 's/^May include:[[:space:]]*//' -e 's/[[:space:]]*,[[:space:]]*/ /g' \
        -e 's/[.[:space:]]*$//' <<<"$rules") "
    for name in $allowed; do
        [ "$name" = none ] || [ "$name" = root ] || [ -d "$src/$name" ] ||
            broken "src/$folder/README.md allows \"$name\", which is no folder of src/"
    done
    for file in "$dir"*.h "$dir"*.cpp "$dir"*.ui; do
        [ -f "$file" ] || continue
        checked=$((checked + 1))
        # A form's custom widgets are included by the header made from it.
        if [[ $file == *.ui ]]; then
            pattern='<header>[^<]*</header>'
        else
            pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
        fi
        while IFS=: read -r line include; do
            path=$(sed -E -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' \
                -e 's/.*<header>([^<]*)<\/header>.*/\1/' <<<"$include")
            target=$(include_folder "$folder" "$path")
            if [ -z "$target" ]; then
                broken "src/$folder/$(basename "$file"):$line includes \"$path\", no file of src/"
            elif [ "$target" != "$folder" ] && [[ $allowed != *" $target "* ]]; then
                broken "src/$folder/$(basename "$file"):$line includes \"$path\" from" \
                    "$target/, which src/$folder/README.md does not allow (May include:" \
                    "$(xargs <<<"$allowed"))"
            fi
        done < <(grep -nE "$pattern" "$file" || true)
    done
done

if [ "$checked" -eq 0 ]; then
    broken "no source files found under $src"
fi
if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) or README(s) break the folders' rules" >&2
    exit 1
fi
echo "ok: $checked files keep their folders' include rules"
