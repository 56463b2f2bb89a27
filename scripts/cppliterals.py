# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""The string literals of the C++ sources under a tree, for the house's checks: each with where
it stands, comments and character literals left out."""
import pathlib
import re

# A C++ string literal (no raw strings here), a character literal, or a comment.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def sources(src: pathlib.Path, home: pathlib.Path):
    """The .cpp and .h files under src, in order, less home (a path relative to src)."""
    for path in sorted(src.rglob("*")):
        if path.suffix in (".cpp", ".h") and path.relative_to(src) != home:
            yield path


def string_literals(text: str):
    """(where it starts, its content) for each string literal of a source's text."""
    for token in TOKEN.finditer(text):
        literal = token.group(0)
        if literal.startswith('"'):
            yield token.start(), literal[1:-1]


def line_of(text: str, at: int) -> int:
    return text.count("\n", 0, at) + 1
