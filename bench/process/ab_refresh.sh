#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Two larkvane binaries against each other (say, one built from an earlier commit and this
# one), each refreshing on the emulated instrument in an X window under Xvfb: PAIRS pairs of
# runs of SECONDS, interleaved (A, B, A, B, ...) so that a drifting machine falls on both alike.
# Prints each pair's CPU time per refresh (all the process's threads, from the scheduler's own
# count, over the refreshes the instrument saw) and the median of the pairs' ratios A / B.
# Usage: bench/process/ab_refresh.sh BINARY_A BINARY_B [INTERVAL_MS] [PAIRS] [SECONDS]
#        (defaults 100, 5 and 20)
# LARKVANE_BUILD_DIR names the build whose demo launcher is used (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
[ $# -ge 2 ] || { echo "usage: $0 BINARY_A BINARY_B [INTERVAL_MS] [PAIRS] [SECONDS]" >&2; exit 2; }
a=$1
b=$2
interval=${3:-100}
pairs=${4:-5}
seconds=${5:-20}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
demo=$build/emulator/demo/larkvane-demo
for binary in "$demo" "$a" "$b" "$build/tests/e2e/xclosewindow"; do
    [ -x "$binary" ] || { echo "FAIL: $binary is not built" >&2; exit 1; }
done
# shellcheck source=bench/process/benchwork.sh
. "$root/bench/process/benchwork.sh"

count() { grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" 2>/dev/null || true; }

# Runs binary $1 for $seconds after 2 s of start-up; prints its CPU ms per refresh.
per_refresh() {
    local pid first before after refreshes id
    mkdir -p "$XDG_CONFIG_HOME/Tormesk"
    printf '[display]\nrefreshInterval=%d\n' "$interval" >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
    rm -f "$work/commands.log"
    "$demo" --binary "$1" --log "$work/commands.log" 2>/dev/null &
    demo_pid=$!
    until xdotool search --onlyvisible --name '^Larkvane$' >/dev/null 2>&1; do
        kill -0 "$demo_pid" 2>/dev/null || { echo "FAIL: $1 ended without a window" >&2; exit 1; }
        sleep 0.01
    done
    sleep 2
    pid=$(pgrep -n -P "$demo_pid")
    first=$(count)
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    refreshes=$(($(count) - first))
    for id in $(xdotool search --name '^Larkvane$' 2>/dev/null); do
        "$build/tests/e2e/xclosewindow" "$id" || true
    done
    wait "$demo_pid" || true
    demo_pid=
    rm -rf "$XDG_CONFIG_HOME"
    [ "$refreshes" -gt 0 ] || { echo "FAIL: $1 made no refresh in $seconds s" >&2; exit 1; }
    awk -v ns=$((after - before)) -v n="$refreshes" 'BEGIN {printf "%.3f", ns / 1e6 / n}'
}

ratios=()
for pair in $(seq "$pairs"); do
    ms_a=$(per_refresh "$a")
    ms_b=$(per_refresh "$b")
    ratio=$(awk -v x="$ms_a" -v y="$ms_b" 'BEGIN {printf "%.3f", x / y}')
    ratios+=("$ratio")
    echo "pair $pair: A $ms_a ms, B $ms_b ms of CPU per refresh; A / B $ratio"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{r[NR] = $1} END {print r[int((NR + 1) / 2)]}')
echo "A / B at one refresh every $interval ms: median $median over $pairs pairs of $seconds s"
