#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# How long the machine itself keeps a ready process waiting: wakes every 5 ms until SIGTERM,
# then writes the longest gap between two wake-ups beyond those 5 ms, in whole milliseconds,
# to the file given. A test judges another program's pauses against this figure, so a loaded
# machine is not taken for a program that stands still.
import signal
import sys
import time

longest = 0.0
running = True


def stop(*_):
    global running
    running = False


signal.signal(signal.SIGTERM, stop)
last = time.monotonic()
while running:
    time.sleep(0.005)
    now = time.monotonic()
    longest = max(longest, now - last - 0.005)
    last = now
with open(sys.argv[1], "w", encoding="ascii") as out:
    out.write("%d\n" % int(longest * 1000))
