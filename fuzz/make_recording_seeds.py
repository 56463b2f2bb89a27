#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Writes the seed corpus of fuzz_recording into fuzz/corpus_recording/ (or the directory given).

Each seed is a whole recording file, small: SQLite pages of 512 bytes, one file (no -wal). The
layout (the CREATE statements, the application id and the version) is read from
src/recording/recordingformat.*, so the seeds follow the program's own. Valid recordings, ones
with rows of wrong sizes and types, a newer version, a foreign file, a missing table, and
copies of a valid one with bytes flipped. Run it again after changing the layout or a seed; the
files it writes are checked in.
"""
import json
import math
import pathlib
import random
import re
import sqlite3
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import cppliterals  # noqa: E402

FORMAT_CPP = (ROOT / "src/recording/recordingformat.cpp").read_text(encoding="utf-8")
FORMAT_H = (ROOT / "src/recording/recordingformat.h").read_text(encoding="utf-8")
APPLICATION_ID = int(re.search(r"kApplicationId = (0x[0-9A-Fa-f]+)", FORMAT_H).group(1), 16)
VERSION = int(re.search(r"kVersion = (\d+)", FORMAT_H).group(1))


def schema() -> list:
    """The CREATE statements of RecordingFormat::schema(), adjacent literals joined."""
    body = FORMAT_CPP[FORMAT_CPP.index("const QStringList &schema()"):]
    body = body[:body.index("return statements;")]
    text = "".join(literal for _, literal in cppliterals.string_literals(body))
    return ["CREATE" + part for part in text.split("CREATE") if part.strip()]


HEADER = b"\x00\x06\x00\x00" + json.dumps({
    "CHANNEL": [
        {"COUPLING": "DC", "DISPLAY": "ON", "NAME": "CH1", "PROBE": "1X", "SCALE": "1.00V"},
        {"COUPLING": "AC", "DISPLAY": "ON", "NAME": "CH2", "PROBE": "10X", "SCALE": "500mV"},
    ],
    "RUNSTATUS": "TRIG'D",
    "TIMEBASE": {"HOFFSET": 0, "SCALE": "500us"},
    "Trig": {"Items": {"Channel": "CH1", "Coupling": "DC", "Edge": "RISE", "Level": "0.00mV"}},
}, separators=(",", ":")).encode()
WAVE_PREFIX = b"\x58\x02\x00\x00"
T0 = 1797500000000  # 2026-12-17, UTC milliseconds


def wave(phase: float) -> bytes:
    return WAVE_PREFIX + bytes(round(60 * math.sin(phase + n * 4 * math.pi / 600)) & 0xFF
                               for n in range(600))


def recording(path: pathlib.Path, refreshes, version=VERSION, application_id=APPLICATION_ID,
              loose=False, drop=None, events=(("started", None),)):
    """A recording of the given rows (offset, ch1, ch2 per refresh)."""
    path.unlink(missing_ok=True)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.execute("PRAGMA journal_mode=DELETE")
    db.execute(f"PRAGMA application_id={application_id}")
    db.execute(f"PRAGMA user_version={version}")
    for statement in schema():
        if loose:  # no NOT NULL: a row may hold anything
            statement = statement.replace(" NOT NULL", "")
        db.execute(statement)
    db.execute("INSERT INTO recording VALUES('program', 'Larkvane'), ('program_version', 'v0.1'),"
               " ('started', '2026-12-17T13:33:20.000Z'), ('identity', 'Tormesk,LV-2C,1,1.0')")
    db.execute("INSERT INTO instruments(identity) VALUES('Tormesk,LV-2C,1,1.0')")
    db.execute("INSERT INTO headers(answer) VALUES(?)", (HEADER,))
    db.execute("INSERT INTO settings(at_ms, json) VALUES(?, ?)",
               (T0, json.dumps({":CH1:PROBe": "1X", ":CH2:PROBe": "10X"})))
    for n, (kind, detail) in enumerate(events):
        db.execute("INSERT INTO events(at_ms, kind, detail) VALUES(?, ?, ?)",
                   (T0 + 1000 * n, kind, detail))
    for n, (offset, ch1, ch2) in enumerate(refreshes):
        db.execute("INSERT INTO refreshes(at_ms, header_id, offset_answer, ch1, ch2, settings_id,"
                   " instrument_id) VALUES(?, 1, ?, ?, ?, 1, 1)", (T0 + 100 * n, offset, ch1, ch2))
    if drop:
        db.execute(f"DROP TABLE {drop}")
    db.commit()
    db.execute("VACUUM")
    db.close()


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "corpus_recording"
    out.mkdir(parents=True, exist_ok=True)
    good = [(b"0", wave(0.0), wave(1.0)), (b"-2.5\n", wave(0.5), wave(1.5)),
            (b"0", wave(0.5), wave(1.5))]
    recording(out / "valid", good, events=(("started", None), ("link-lost", None),
                                           ("link-restored", "Tormesk,LV-2C,2,1.0"),
                                           ("stopped", None)))
    recording(out / "valid_empty", [])
    recording(out / "wrong_sizes", [(b"0", wave(0)[:603], wave(1)), (b"0", wave(0), wave(1) + b"\0"),
                                    (b"", b"", b"")])
    recording(out / "wrong_types", [(None, wave(0), None), ("0", "text", wave(1)),
                                    (b"0", 42, 1.5)], loose=True)
    recording(out / "newer_version", good[:1], version=VERSION + 1)
    recording(out / "foreign_id", good[:1], application_id=0)
    recording(out / "missing_table", good[:1], drop="events")
    valid = (out / "valid").read_bytes()
    rng = random.Random(20261217)
    for n in range(6):
        flipped = bytearray(valid)
        for _ in range(1 + n):
            at = rng.randrange(100, len(flipped))
            flipped[at] ^= 1 << rng.randrange(8)
        (out / f"flipped_{n}").write_bytes(bytes(flipped))
    (out / "truncated").write_bytes(valid[:len(valid) // 2])


if __name__ == "__main__":
    main()
