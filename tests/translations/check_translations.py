#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Checks that every translation is complete and keeps its source's placeholders.

Copies src/ and translations/ of the tree into a temporary folder, runs lupdate there over
the copy (so the tree never changes), and reads each .ts file lupdate wrote:
  - every message has a finished translation (no type="unfinished", no "obsolete" or
    "vanished" message: a source text that is gone or new since the .ts was last updated);
  - each translation (each plural form) has the same placeholders as its source: %1..%99,
    %L1, %n, %Ln, each as often.

Usage: check_translations.py LUPDATE REPO_ROOT
Exit status 0 when every .ts passes; 1, with a line per fault naming the file, the context and
the source text, otherwise.
"""
import collections
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%L?(?:n|[1-9][0-9]?)")


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text or ""))


def short(text, width=70):
    text = (text or "").replace("\n", "\\n")
    return text if len(text) <= width else text[: width - 3] + "..."


def check_file(path):
    faults = []
    root = ET.parse(path).getroot()
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            where = f"{path.name}: {name}: \"{short(source)}\""
            translation = message.find("translation")
            if translation is None:
                faults.append(f"{where}: no translation")
                continue
            kind = translation.get("type")
            if kind in ("obsolete", "vanished"):
                faults.append(f"{where}: {kind} (its source text is no longer in the code)")
                continue
            if kind == "unfinished":
                faults.append(f"{where}: unfinished")
                continue
            forms = translation.findall("numerusform")
            texts = [f.text for f in forms] if message.get("numerus") == "yes" else [
                translation.text]
            if not texts or any(not t for t in texts):
                faults.append(f"{where}: empty translation")
                continue
            wanted = placeholders(source)
            for text in texts:
                got = placeholders(text)
                if got != wanted:
                    faults.append(f"{where}: placeholders {dict(wanted)} in the source, "
                                  f"{dict(got)} in \"{short(text)}\"")
    return count, faults


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    lupdate, repo = sys.argv[1], pathlib.Path(sys.argv[2])
    ts_files = sorted((repo / "translations").glob("*.ts"))
    if not ts_files:
        print(f"FAIL: no .ts files in {repo / 'translations'}", file=sys.stderr)
        return 1
    faults = []
    with tempfile.TemporaryDirectory(prefix="larkvane-ts-") as work:
        work = pathlib.Path(work)
        shutil.copytree(repo / "src", work / "src")
        shutil.copytree(repo / "translations", work / "translations")
        copies = [work / "translations" / ts.name for ts in ts_files]
        # Without -no-obsolete: a text gone from the code stays, marked, and fails below.
        run = subprocess.run([lupdate, "-silent", "-locations", "none", str(work / "src"),
                              "-ts", *map(str, copies)], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"FAIL: lupdate ended with {run.returncode}:\n{run.stderr}", file=sys.stderr)
            return 1
        for copy in copies:
            count, found = check_file(copy)
            if count == 0:
                faults.append(f"{copy.name}: no messages at all")
            faults += found
            print(f"{copy.name}: {count} messages, {len(found)} faults")
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
