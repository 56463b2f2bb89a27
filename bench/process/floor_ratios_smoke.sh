#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Runs floor_ratios.sh and ab_refresh.sh once, short, so that they cannot rot: no threshold, but
# each of the five figures and the A/B ratio must come out as a number (a run that measured
# nothing fails).
# Usage: floor_ratios_smoke.sh BUILD_DIR   (under an X server of its own: with_own_xserver.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(LARKVANE_BUILD_DIR=$1 LARKVANE_BENCH_PREBUILT=1 "$here/floor_ratios.sh" 2 1 1)
echo "$out"
for figure in '1\. CPU at 1 refresh/s, larkvane / floor: [0-9.]+x' \
    '   against the floor making the fifth exchange too .*: [0-9.]+x' \
    '2\. CPU at 10 refreshes/s: [0-9.]+ %' \
    '3\. cost of one refresh at 10/s: [0-9.]+ ms' \
    '4\. peak RSS, larkvane / floor: [0-9.]+x' \
    '5\. load to first event-loop turn, larkvane / bare form: [0-9.]+x'; do
    echo "$out" | grep -qE "^$figure" || { echo "FAIL: no figure \"$figure\"" >&2; exit 1; }
done
# Ten refreshes a second over 2 s: a run where the instrument saw none has no cost to show.
if echo "$out" | grep -qE '^3\. cost of one refresh at 10/s: 0\.000 ms'; then
    echo "FAIL: no refresh counted at 10/s" >&2
    exit 1
fi
# The A/B of two builds, once, with the same binary on both sides.
larkvane=$1/src/larkvane
ab=$(LARKVANE_BUILD_DIR=$1 "$here/ab_refresh.sh" "$larkvane" "$larkvane" 100 1 2)
echo "$ab"
echo "$ab" | grep -qE '^A / B at one refresh every 100 ms: median [0-9.]+ over 1 pairs' ||
    { echo "FAIL: the A/B printed no ratio" >&2; exit 1; }
