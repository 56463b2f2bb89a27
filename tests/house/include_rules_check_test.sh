#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The include check on small source trees made here: it passes a tree that keeps its rules
# and fails, naming the file, its line and the include, on each kind of broken rule.
# Usage: include_rules_check_test.sh CHECK_SCRIPT
set -Eeuo pipefail
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check_command=(bash "$check")
# shellcheck source-path=SCRIPTDIR source=checkcases.sh
. "$(dirname "${BASH_SOURCE[0]}")/checkcases.sh"

# A tree that keeps its rules: a/ may include b/, b/ nothing, the top level anything.
good_tree() {
    rm -rf "$work/src"
    mkdir -p "$work/src/a" "$work/src/b" "$work/src/img"
    printf '# a\n\nMay include: b\n' >"$work/src/a/README.md"
    printf '# b\n\nMay include: none\n' >"$work/src/b/README.md"
    printf '#include "b/thing.h"\n#include "a/other.h"\n#include <QString>\n' >"$work/src/a/one.cpp"
    printf '#pragma once\n#include "ui_panel.h"\n' >"$work/src/a/other.h"
    touch "$work/src/a/panel.ui"
    printf '#pragma once\n#include "b/version.h"\n' >"$work/src/b/thing.h"
    touch "$work/src/b/version.h.in"
    printf '#include "a/one.h"\n#include "b/thing.h"\n' >"$work/src/main.cpp"
    touch "$work/src/top.h" "$work/src/img/icon.png"
}

good_tree
run_case "a tree that keeps its rules passes" 0 "ok: 4 files"

good_tree
printf '#include "a/other.h"\n' >>"$work/src/b/thing.h"
run_case "an include of a folder the rule leaves out fails" 1 \
    'src/b/thing.h:3 includes "a/other.h" from a/'

good_tree
printf '#include "top.h"\n' >>"$work/src/a/one.cpp"
run_case "an include of a top-level header without root fails" 1 \
    'src/a/one.cpp:4 includes "top.h" from root/'

good_tree
printf '#include "ui_mainwindow.h"\n' >>"$work/src/a/one.cpp"
touch "$work/src/mainwindow.ui"
run_case "the top level's generated form counts as root" 1 \
    'src/a/one.cpp:4 includes "ui_mainwindow.h" from root/'

good_tree
printf '<ui>\n <customwidgets>\n  <customwidget>\n   <header>a/other.h</header>\n' \
    >"$work/src/b/form.ui"
run_case "a form's custom widget from a folder the rule leaves out fails" 1 \
    'src/b/form.ui:4 includes "a/other.h" from a/'

good_tree
printf '#include "c/missing.h"\n' >>"$work/src/a/one.cpp"
run_case "an include of no file of src/ fails" 1 'src/a/one.cpp:4 includes "c/missing.h", no file'

good_tree
mkdir -p "$work/src/c"
printf '#pragma once\n' >"$work/src/c/new.h"
run_case "a folder without a README fails" 1 "src/c/ has no README.md"

good_tree
mkdir -p "$work/src/c"
printf '#pragma once\n' >"$work/src/c/new.h"
printf '# c\n\nMay depend on anything.\n' >"$work/src/c/README.md"
run_case "a README without its rule line fails" 1 'src/c/README.md needs exactly one "May include'

good_tree
printf '# a\n\nMay include: b, nowhere\n' >"$work/src/a/README.md"
run_case "a rule naming no folder fails" 1 'allows "nowhere", which is no folder'

if [ "$failed" -ne 0 ]; then
    echo "$failed case(s) failed"
    exit 1
fi
echo "every case passed"
