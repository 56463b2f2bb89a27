#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The licence: LICENSE is the GPL version 3 exactly as the FSF publishes it, and every file
# of the tree that can hold a comment names its licence and copyright holder at its top.
#
# Usage: licence_test.sh REPO_ROOT
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=testlib.sh
. "$here/testlib.sh"

repo=$(cd "$1" && pwd)

# The FSF's text of 29 June 2007, as Debian's base-files carries it.
gpl3_sha256=3972dc9744f6499f0f9b2dbf76696f2ae7ad8af9b23dde66d6af86c9dfb36986
check_equal "LICENSE is the GPL-3 text, unchanged" "$gpl3_sha256" \
    "$(sha256sum <"$repo/LICENSE" | cut -d' ' -f1)"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    check "LICENSE matches /usr/share/common-licenses/GPL-3" \
        cmp -s "$repo/LICENSE" /usr/share/common-licenses/GPL-3
fi

# Files without room for a comment, or that are the licence texts themselves. The translations
# (translations/*.ts) are rewritten whole by lupdate, which keeps no comment of its own: their
# licence is stated in translations/README.md.
exempt() {
    case $1 in
    LICENSE | .gitignore | *.md | *.png | fuzz/corpus/* | fuzz/corpus_scpi/* | fuzz/corpus_recording/* | \
        fuzz/corpus_reference_csv/* | \
        packaging/debian/copyright | \
        packaging/debian/changelog.in | translations/*.ts) return 0 ;;
    *) return 1 ;;
    esac
}

if command -v git >/dev/null && git -C "$repo" rev-parse --git-dir >/dev/null 2>&1; then
    files=$(git -C "$repo" ls-files)
else
    files=$(cd "$repo" && find . -type f ! -path './.git/*' ! -path './build*' | sed 's|^\./||')
fi
missing=()
checked=0
while read -r file; do
    exempt "$file" && continue
    checked=$((checked + 1))
    top=$(head -n 5 "$repo/$file")
    licence=GPL-3.0-or-later
    # The AppStream metadata is published under CC0, as software centres require.
    [ "$file" = packaging/com.tormesk.Larkvane.metainfo.xml.in ] && licence=CC0-1.0
    case $top in
    *"SPDX-License-Identifier: $licence"*"Copyright (C) 2026 The Larkvane developers"*) ;;
    *) missing+=("$file") ;;
    esac
done <<<"$files"
check "licence headers looked for in more than 100 files ($checked)" test "$checked" -gt 100
check_equal "files without the SPDX and copyright lines at the top" "" "${missing[*]}"

finish
