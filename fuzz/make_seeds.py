#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Writes the seed corpus of fuzz_cycle into fuzz/corpus/ (or the directory given).

Each seed is one refresh: four records (screen header, horizontal offset, CH1 waveform, CH2
waveform), each a 16-bit little-endian length followed by the answer's bytes.
Run it again after changing a seed here; the files it writes are checked in.
"""
import json
import math
import pathlib
import struct
import sys

HEADER_PREFIX = b"\x00\x06\x00\x00"
WAVE_PREFIX = b"\x58\x02\x00\x00"
SAMPLES = 600


def record(answer: bytes) -> bytes:
    return struct.pack("<H", len(answer)) + answer


def cycle(header: bytes, offset: bytes, ch1: bytes, ch2: bytes) -> bytes:
    return record(header) + record(offset) + record(ch1) + record(ch2)


def full_header(**changes) -> dict:
    """A header shaped like the instrument's, every member the live view reads included."""
    header = {
        "TIMEBASE": {"SCANMODE": "NORMAL", "SCALE": "500us", "HOFFSET": 12},
        "SAMPLE": {"FULLSCREEN": 600, "SAMPLERATE": "125MSa/s", "TYPE": "SAMPle"},
        "CHANNEL": [
            {"NAME": "CH1", "DISPLAY": "ON", "COUPLING": "DC", "PROBE": "10X",
             "SCALE": "1V", "OFFSET": 20},
            {"NAME": "CH2", "DISPLAY": "ON", "COUPLING": "AC", "PROBE": "1X",
             "SCALE": "200mV", "OFFSET": -15},
        ],
        "DATATYPE": "SCREEN",
        "RUNSTATUS": "TRIG'D",
        "Trig": {"Mode": "EDGE", "Type": "SINGle", "Sweep": "AUTO",
                 "Items": {"Channel": "CH1", "Coupling": "DC", "Edge": "RISE",
                           "Level": "1.20V"}},
    }
    header.update(changes)
    return header


def header_answer(header) -> bytes:
    return HEADER_PREFIX + json.dumps(header, ensure_ascii=False).encode("utf-8")


def samples_answer(values) -> bytes:
    return WAVE_PREFIX + bytes(v & 0xFF for v in values)


def sine(amplitude: float, phase: float = 0.0) -> bytes:
    return samples_answer(round(amplitude * math.sin(phase + n * 4 * math.pi / SAMPLES))
                          for n in range(SAMPLES))


def flat(value: int) -> bytes:
    return samples_answer([value] * SAMPLES)


def channels(ch1_display: str, ch2_display: str) -> list:
    header = full_header()
    header["CHANNEL"][0]["DISPLAY"] = ch1_display
    header["CHANNEL"][1]["DISPLAY"] = ch2_display
    return header["CHANNEL"]


SEEDS = {
    # Well-formed refreshes that reach the drawing.
    "sine_both_on": cycle(header_answer(full_header()), b"0", sine(90), sine(40, 1.0)),
    "offset_negative": cycle(header_answer(full_header()), b"-2.5\n", sine(60), flat(0)),
    "offset_spaces_ch2_off": cycle(header_answer(full_header(CHANNEL=channels("ON", "OFF"))),
                                   b" 1e-3 ", sine(100), sine(100, 2.0)),
    "zero_traces": cycle(header_answer(full_header()), b"0", flat(0), flat(0)),
    "extremes": cycle(header_answer(full_header()), b"123.456789", flat(127), flat(-128)),
    "alternating_extremes": cycle(header_answer(full_header()), b"1e-40",
                                  samples_answer([127, -128] * (SAMPLES // 2)),
                                  samples_answer([-128, 127] * (SAMPLES // 2))),
    "prefix_garbage_lowercase_on": cycle(
        header_answer(full_header(CHANNEL=channels("on", "ON "))), b"2.5div",
        b"\xff\xff\xff\xff" + flat(30)[4:], b"\x80\x00\x7f\x01" + flat(-30)[4:]),
    # Headers that read as empty or partly empty.
    "one_channel_wrong_types": cycle(
        header_answer(full_header(TIMEBASE={"SCALE": 500}, CHANNEL=[{"DISPLAY": "ON"}],
                                  SAMPLE=["125MSa/s"], RUNSTATUS=None,
                                  Trig={"Items": [1, 2]})),
        b"inf", sine(50), sine(50)),
    "unicode_long_texts": cycle(
        header_answer(full_header(TIMEBASE={"SCALE": "5\u00b5s"},
                                  RUNSTATUS="\u0420\u0410\u0411\u041e\u0422\u0410" * 40)),
        b"1e39", sine(20), sine(-20)),
    "header_trailing_text": cycle(header_answer(full_header()) + b"\n{}", b"nan",
                                  flat(10), flat(-10)),
    "header_truncated": cycle(header_answer(full_header())[:200], b"", sine(70), sine(70)),
    "header_short_prefix_only": cycle(b"\x00\x06\x00", b"0", flat(0), flat(0)),
    # Answers of the wrong size: the cycle ends before the drawing.
    "wrong_size_603": cycle(header_answer(full_header()), b"0", sine(90), sine(40)[:603]),
    "wrong_size_605": cycle(header_answer(full_header()), b"0", sine(90) + b"\x00", sine(40)),
    # The waveform queries time out: the input ends after the offset answer.
    "silent_waveforms": record(header_answer(full_header())) + record(b"0"),
    # Per-division texts that must not read as a time or a voltage, then ones that must.
    "scale_texts_hostile": cycle(
        header_answer(full_header(TIMEBASE={"SCALE": "nan s"}, CHANNEL=[
            {"DISPLAY": "ON", "SCALE": "1e999V"}, {"DISPLAY": "ON", "SCALE": "-0mV\u0000"}])),
        b"0s", sine(30), sine(-30)),
    "scale_texts_units": cycle(
        header_answer(full_header(TIMEBASE={"SCALE": "2\u00b5s"}, CHANNEL=[
            {"DISPLAY": "ON", "SCALE": "10.0mV"}, {"DISPLAY": "OFF", "SCALE": "10.0kV"}])),
        b"5.0ns", sine(80), sine(10)),
    # Texts that a spreadsheet would run as formulas: in the header, and as the identity
    # (the offset answer's bytes stand for it in the export).
    "formula_texts": cycle(
        header_answer(full_header(
            TIMEBASE={"SCALE": "=1+1"}, SAMPLE={"SAMPLERATE": "+cmd"}, RUNSTATUS="@x",
            CHANNEL=[{"DISPLAY": "ON", "SCALE": "-2+3", "COUPLING": "@x"},
                     {"DISPLAY": "ON", "SCALE": "1V,=2+2", "COUPLING": "DC;-1"}],
            Trig={"Items": {"Channel": "CH1", "Coupling": "DC", "Edge": "RISE",
                            "Level": "=3+3"}})),
        b'Tormesk,=HYPERLINK("http://x";"click"),SN1,@SUM(1+1)', sine(60), sine(-60)),
}


def main() -> None:
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent / "corpus")
    out.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (out / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {out}")


if __name__ == "__main__":
    main()
