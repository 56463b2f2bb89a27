#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# How long a frequency-response sweep takes on the emulated instrument (CH2 through a 1 kHz
# low-pass), and whether the window keeps turning while it runs:
#   - the headless sweep of 31 points (10 Hz to 10 kHz, 10 a decade), RUNS times: the median
#     wall time of the whole program, and of the sweep alone from the command log (its first
#     setting to its last restore), with the time per point and refreshes per point;
#   - the same sweep in the window (offscreen), with the event-loop probe: the longest gap.
# Usage: bench/response/sweep_time.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-5}
demo=$build/emulator/demo/larkvane-demo
larkvane=$build/src/larkvane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for run in $(seq "$runs"); do
    start=${EPOCHREALTIME/./}
    QT_QPA_PLATFORM=offscreen "$demo" --offscreen --binary "$larkvane" --ch2 lowpass:1000 \
        --log "$work/log$run" -- --headless --sweep 10:10k:10 --sweep-csv "$work/rc$run.csv" \
        2>"$work/err$run"
    end=${EPOCHREALTIME/./}
    echo $(((end - start) / 1000)) >>"$work/whole"
    # The sweep itself: from the first ":FUNC SINE" to the last command of the log.
    awk -F'\t' '/\t:FUNC SINE$/ && !first { first = $1 } { last = $1 }
        END { print last - first }' "$work/log$run" >>"$work/sweep"
    refreshes=$(grep -c ':DATa:WAVe:SCReen:HEAD?' "$work/log$run")
    echo "$refreshes" >>"$work/refreshes"
done
sweep=$(median <"$work/sweep")
echo "headless sweep of 31 points, $runs runs (medians):"
echo "  whole program: $(median <"$work/whole") ms"
echo "  the sweep: $sweep ms, $(awk -v s="$sweep" 'BEGIN { printf "%.1f", s / 31 }') ms a point"
echo "  refreshes: $(median <"$work/refreshes") ($(awk -v r="$(median <"$work/refreshes")" \
    'BEGIN { printf "%.1f", r / 31 }') a point)"

# The window: the sweep starts on the first picture; SIGTERM closes it once the CSV is written.
QT_QPA_PLATFORM=offscreen LARKVANE_EVENT_LOOP_PROBE="$work/probe" XDG_CONFIG_HOME="$work/config" \
    "$demo" --offscreen --binary "$larkvane" --ch2 lowpass:1000 --log "$work/window.log" -- \
    --sweep 10:10k:10 --sweep-csv "$work/window.csv" 2>"$work/window.err" &
pid=$!
for _ in $(seq 600); do
    [ -s "$work/window.csv" ] && break
    sleep 0.1
done
[ -s "$work/window.csv" ] || { echo "the window's sweep wrote no CSV" >&2; exit 1; }
pkill -TERM -P "$pid" 2>/dev/null || kill -TERM "$pid"
wait "$pid" || true
echo "the window's sweep: $(grep -c '^[0-9]' "$work/window.csv") points; $(tr '\n' ' ' <"$work/probe")"
