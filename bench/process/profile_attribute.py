#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Sorts perf samples (perf script output with call chains) into the parts of a refresh.

Each sample goes to the first part, in the order below, whose pattern matches a frame of its
call chain; the CPU time of the run (measured from /proc) is shared out by sample counts.
Usage: perf script ... | profile_attribute.py REFRESHES SECONDS CPU_MS
"""
import re
import sys

# (part, pattern over the whole call chain, or over the thread's name with "thread:").
PARTS = [
    ("views following the label (scaled, full-screen, detached)",
     r"DisplayWindows::|ScaledScreenView::"),
    ("overlays over the display", r"ScreenOverlay::|CursorOverlay::|MathOverlay|Overlay::"),
    ("page follower and read-back", r"PageFollower::|SettingsReadBack::|bindInstrumentPages"),
    ("liveness watch and status-bar rate",
     r"LivenessWatch::|PictureRate::|RefreshControls::|RefreshScheduler::"),
    ("background picture (load, copy)",
     r"QPainter::drawPixmap[^ ]* .*ScreenCanvas::draw|(QPixmap::QPixmap|QPixmap::load|QPainter::begin|QPixmap::detach|"
     r"QPixmapCache)[^ ]*.*(drawScreenImage|ScreenCanvas::)"),
    ("drawing the picture (texts, traces)", r"drawScreenImage|ScreenCanvas::|paintScreenImage"),
    ("label: new picture and scaling", r"QLabel::setPixmap|QLabel::paintEvent|QLabelPrivate"),
    ("X upload (backing store flush)", r"QXcbBackingStore::flush|QXcbShmImage|xcb_shm|xcb_put"),
    ("other widget painting and layout",
     r"QWidgetRepaintManager|QWidgetPrivate::drawWidget|QLayout|QWidget::event|paintEvent"),
    ("exchanges (link thread, libusb, usbfs)",
     r"libusb|InstrumentLink|exchangeOn|ConnectionWatcher::|AnswerDrain|RefreshCycle::|"
     r"thread:instrument link$"),
    ("event loop, timers, signals (rest)", r"."),
]
compiled = [(name, re.compile(pattern)) for name, pattern in PARTS]


def samples(lines):
    header = None
    frames = []
    for line in lines:
        line = line.rstrip("\n")
        if not line.strip():
            if header is not None:
                yield header, frames
            header, frames = None, []
        elif not line.startswith((" ", "\t")):
            header = line
        else:
            frames.append(line.strip())
    if header is not None:
        yield header, frames


def main():
    refreshes, seconds, cpu_ms = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
    counts = {name: 0 for name, _ in PARTS}
    kernel = {name: 0 for name, _ in PARTS}
    total = 0
    for header, frames in samples(sys.stdin):
        # The thread's name may hold spaces ("instrument link"); its id follows it.
        named = re.match(r"\s*(.*?)\s+\d+\s", header)
        thread = named.group(1) if named else header.split()[0]
        chain = " ".join(frames) + " thread:" + thread
        for name, pattern in compiled:
            if pattern.search(chain):
                counts[name] += 1
                if frames and "[kernel.kallsyms]" in frames[0]:
                    kernel[name] += 1
                break
        total += 1
    if total == 0 or refreshes == 0:
        print("no samples or no refreshes")
        sys.exit(1)
    per_refresh = cpu_ms / refreshes
    print(f"{refreshes} refreshes in {seconds:g} s, {cpu_ms:.0f} ms of CPU "
          f"({cpu_ms / seconds / 10:.2f} % of one core), {per_refresh:.2f} ms per refresh, "
          f"{total} samples")
    print()
    print("| part of a refresh | share of samples | of which in the kernel | ms per refresh |")
    print("|---|---|---|---|")
    for name, _ in PARTS:
        share = counts[name] / total
        print(f"| {name} | {100 * share:.1f} % | {kernel[name]} of {counts[name]} | "
              f"{share * per_refresh:.2f} |")


main()
