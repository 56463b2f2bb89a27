#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Every group and key of the settings file has one home: settings/settingskeys.h. This check
reads the names off the home's literals and fails on any string literal elsewhere under the
source tree that spells one: the name alone ("scpiServer", "persistence"), or a path in the
file ("display/refreshInterval", "measurementsWindow/"), naming the file and line. A few names
are also ordinary words the program uses for other things (listed in SHARED with the reason);
these count only in a statement about the settings (one naming Settings, QSettings,
WindowGeometryKeeper, or something ending in Key or Group). Comments may name keys; only
literals count. It also fails on a key the home declares but leaves out of Keys::all(), the
list the tests hold to the file's names.

Usage: check-settings-keys.py SRC_DIR
"""
import pathlib
import re
import sys

from cppliterals import TOKEN, line_of, sources, string_literals

HOME = pathlib.Path("settings/settingskeys.h")
# The names that are also words of the program's own, and what else they are.
SHARED = {
    "MainWindow": "the main window's translation context",
    "display": "Qt's -display option",
    "geometry": "Qt's -geometry option",
    "csv": "a file's suffix",
    "on": "a value in the measurement log",
}
NAME = re.compile(r'QStringLiteral\("([^"\\]+)"\)')
ABOUT_SETTINGS = re.compile(r'\b(?:Q?Settings|WindowGeometryKeeper)\b|\w*(?:Key|Group)\b')
KEY_FUNCTION = re.compile(r'namespace (\w+) \{|inline Key (\w+)\(\)')


def blank(text: str) -> str:
    """The code without its comments and literals (each replaced by blanks of its length)."""
    return TOKEN.sub(lambda m: " " * len(m.group(0)) if not m.group(0).startswith('"')
                     else '"' + " " * (len(m.group(0)) - 2) + '"', text)


def statement(code: str, at: int) -> str:
    """The statement around position at: from the last ; { or } before it to the next one."""
    start = max(code.rfind(c, 0, at) for c in ";{}") + 1
    ends = [i for i in (code.find(c, at) for c in ";{}") if i >= 0]
    return code[start:min(ends) if ends else len(code)]


def left_out_of_all(home: str) -> list:
    """The keys the home declares (Namespace::name) that Keys::all() does not list."""
    body = home[home.find("QList<Key> all()"):]
    declared = []
    space = None
    for match in KEY_FUNCTION.finditer(blank(home)):
        if match.group(1):
            space = match.group(1)
        elif space and home.find("QList<Key> all()") > match.start():
            declared.append(f"{space}::{match.group(2)}")
    return [key for key in declared if not re.search(rf'\b{re.escape(key)}\(\)', body)]


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    home_path = src / HOME
    if not home_path.is_file():
        print(f"settings keys: no home at {home_path}", file=sys.stderr)
        return 2
    home = home_path.read_text(encoding="utf-8")
    names = set(NAME.findall(home))
    if not names:
        print(f"settings keys: no names found in {home_path}", file=sys.stderr)
        return 2
    found = 0
    for key in left_out_of_all(home):
        print(f"{HOME}: {key}() is left out of Keys::all()")
        found += 1
    checked = 0
    for path in sources(src, HOME):
        checked += 1
        text = path.read_text(encoding="utf-8", errors="replace")
        code = None
        for at, content in string_literals(text):
            parts = content.split("/")
            if len(parts) > 1:
                # A path in the file: a group, then a key or nothing yet.
                if parts[0] not in names or not all(p in names for p in parts[1:] if p):
                    continue
            elif content not in names:
                continue
            elif content in SHARED:
                code = code or blank(text)
                if not ABOUT_SETTINGS.search(statement(code, at)):
                    continue
            print(f"{path.relative_to(src)}:{line_of(text, at)}: the settings name \"{content}\" "
                  f"belongs in {HOME} only")
            found += 1
    if found:
        print(f"settings keys: {found} name(s) outside their home")
        return 1
    print(f"ok: {checked} files, {len(names)} names, each only in {HOME}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
