#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The translation check must fail on each fault planted in a copy of the tree: a new text in
# the code that no .ts translates, a translation that drops a placeholder, a translation
# whose source text left the code. It must pass on the copy as it is.
# Usage: check_translations_catches.sh CHECK LUPDATE REPO_ROOT
set -euo pipefail
check=$1 lupdate=$2 repo=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$repo/src" "$repo/translations" "$work/tree/"
}

# expect_failure NAME PATTERN: the check fails on the copy and names the fault.
expect_failure() {
    local name=$1 pattern=$2
    if python3 "$check" "$lupdate" "$work/tree" >"$work/out" 2>&1; then
        echo "FAIL: $name: the check passed" >&2
        failures=$((failures + 1))
    elif ! grep -q -- "$pattern" "$work/out"; then
        echo "FAIL: $name: the check failed without \"$pattern\":" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

fresh_copy
if ! python3 "$check" "$lupdate" "$work/tree" >"$work/out" 2>&1; then
    echo "FAIL: the unchanged copy does not pass:" >&2
    cat "$work/out" >&2
    exit 1
fi

# A new text in the code, translated nowhere.
fresh_copy
sed -i 's|tr("Not live")|tr("Not live yet, planted")|' "$work/tree/src/refresh/livenesswatch.cpp"
grep -q 'planted' "$work/tree/src/refresh/livenesswatch.cpp" || { echo "FAIL: could not plant a text" >&2; exit 1; }
expect_failure "untranslated text" 'Not live yet, planted.*unfinished'
# ... and the text it replaced is gone from the code.
expect_failure "text gone from the code" '"Not live": \(obsolete\|vanished\)'

# A translation that drops its placeholder.
fresh_copy
python3 - "$work/tree/translations/larkvane_de.ts" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
planted = text.replace("<translation>Gespeichert: %1</translation>",
                       "<translation>Gespeichert</translation>", 1)
assert planted != text, "the translation to plant in is not there"
open(path, "w", encoding="utf-8").write(planted)
PY
expect_failure "dropped placeholder" 'Saved %1.*placeholders'

# A plural form that loses %n.
fresh_copy
python3 - "$work/tree/translations/larkvane_es.ts" <<'PY'
import sys, re
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
planted = text.replace("tienen %n cambios", "tienen varios cambios", 1)
assert planted != text, "the plural form to plant in is not there"
open(path, "w", encoding="utf-8").write(planted)
PY
expect_failure "plural form without %n" 'larkvane_es.ts.*placeholders'

exit $((failures > 0))
