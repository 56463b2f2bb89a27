#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Every setting's command header has one home: its row in the settings table
(instrument/settingtable.cpp). This check reads the headers off the table's rows and fails on
any string literal elsewhere under the source tree that holds one of them, followed by a blank,
a '?' or the literal's end (":CH1:PROBe ", ":FUNC?", ":CHAN"), naming the file and line.
Comments may name commands; only literals count.

Usage: check-command-headers.py SRC_DIR
"""
import pathlib
import re
import sys

from cppliterals import line_of, sources, string_literals

TABLE = pathlib.Path("instrument/settingtable.cpp")
ROW = re.compile(r'\{\s*Id::\w+\s*,\s*Page::\w+\s*,\s*\d+\s*,\s*"(:[^"]+)"')


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    table = src / TABLE
    if not table.is_file():
        print(f"command headers: no settings table at {table}", file=sys.stderr)
        return 2
    headers = ROW.findall(table.read_text(encoding="utf-8"))
    if not headers:
        print(f"command headers: no rows found in {table}", file=sys.stderr)
        return 2
    pattern = re.compile("|".join(re.escape(h) for h in sorted(headers, key=len, reverse=True))
                         + r'(?=[ ?]|$)')
    found = 0
    checked = 0
    for path in sources(src, TABLE):
        checked += 1
        text = path.read_text(encoding="utf-8", errors="replace")
        for at, content in string_literals(text):
            hit = pattern.search(content)
            if hit:
                print(f"{path.relative_to(src)}:{line_of(text, at)}: the command header "
                      f"\"{hit.group(0)}\" belongs in {TABLE} only")
                found += 1
    if found:
        print(f"command headers: {found} literal(s) outside the settings table")
        return 1
    print(f"ok: {checked} files, {len(headers)} headers, each only in the settings table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
