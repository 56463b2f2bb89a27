#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The command-header check on small source trees made here: it passes a tree whose headers
# live only in the settings table (comments may name them), and fails, naming the file and
# line, on a header planted in a literal elsewhere, in each form a command takes.
# Usage: command_headers_check_test.sh CHECK_SCRIPT
set -Eeuo pipefail
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check_command=(python3 "$check")
# shellcheck source-path=SCRIPTDIR source=checkcases.sh
. "$(dirname "${BASH_SOURCE[0]}")/checkcases.sh"

good_tree() {
    rm -rf "$work/src"
    mkdir -p "$work/src/instrument" "$work/src/pages"
    cat >"$work/src/instrument/settingtable.cpp" <<'CPP'
const QList<Row> kRows = {
    {Id::Ch1Probe, Page::Ch1, 2, ":CH1:PROBe", nullptr, Source::ReadBack, nullptr, kWord, "cbCH1Probe"},
    {Id::GeneratorFunction, Page::Generator, 0, ":FUNC", "FUNCtion", Source::ReadBack, nullptr, kWord,
     "cbGenFunction"},
};
CPP
    cat >"$work/src/pages/follower.cpp" <<'CPP'
// Sends ":CH1:PROBe 10X" when the page is applied; ":FUNC?" reads the function back.
const char *refresh = ":DATa:WAVe:SCReen:HEAD?";
const char *other = ":FUNCTIONAL";
CPP
}

good_tree
run_case "headers only in the table and in comments pass" 0 "ok: 1 files, 2 headers"

for planted in '":CH1:PROBe "' '":CH1:PROBe"' '":FUNC?"' 'QStringLiteral(":FUNC ") + text'; do
    good_tree
    printf 'auto command = %s;\n' "$planted" >>"$work/src/pages/follower.cpp"
    run_case "a header planted as $planted is caught" 1 "pages/follower.cpp:4:"
done

good_tree
printf '#pragma once\nconstexpr auto kProbe = ":CH1:PROBe";\n' >"$work/src/pages/probe.h"
run_case "a header in a header file is caught" 1 "pages/probe.h:2:"

rm -f "$work/src/instrument/settingtable.cpp"
run_case "a tree without the table is an error" 2 "no settings table"

[ "$failed" -eq 0 ]
