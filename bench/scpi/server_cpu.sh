#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The live view's CPU with the SCPI server on and idle (no client), against off: the real
# program on the emulated instrument (offscreen), CPU time of the larkvane process over
# SECONDS of live view at the default refresh rate, as a share of one core, RUNS times each.
# Usage: bench/scpi/server_cpu.sh [SECONDS] [RUNS]   (defaults 30 and 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-30}
runs=${2:-3}
demo=$build/emulator/demo/larkvane-demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
ticks=$(getconf CLK_TCK)

# CPU ticks (user + system) of the process.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    local pid larkvane start end
    "$demo" --offscreen --binary "$build/src/larkvane" --log "$work/log" -- "$@" \
        >"$work/out" 2>"$work/err" &
    pid=$!
    larkvane=
    for _ in $(seq 100); do
        larkvane=$(pgrep -n -f -- "^$build/src/larkvane" || true)
        [ -n "$larkvane" ] && grep -qE '^"[0-9]+ ms"$' "$work/err" && break
        sleep 0.1
    done
    [ -n "$larkvane" ] || { echo "larkvane did not start" >&2; kill "$pid"; exit 1; }
    start=$(cpu_ticks "$larkvane")
    sleep "$seconds"
    end=$(cpu_ticks "$larkvane")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t=$((end - start)) -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f%%\n", 100 * t / hz / s }'
}

for run in $(seq "$runs"); do
    echo "run $run: server off: $(measure)  server on, idle: $(measure --scpi 0)"
done
