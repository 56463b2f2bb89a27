#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Where a refresh's CPU time goes: perf samples the real larkvane on the emulated instrument
# (in an X window under Xvfb) at 10 refreshes/s for SECONDS, unwinding by DWARF (Debian's Qt
# has no frame pointers), and profile_attribute.py sorts each sample into the refresh's parts.
# Build with frame pointers for our own code in a build folder of its own, e.g.
#   cmake -S . -B build-fp -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DCMAKE_CXX_FLAGS="-fno-omit-frame-pointer -mno-omit-leaf-frame-pointer"
#   cmake --build build-fp --target larkvane larkvane-demo
# Usage: bench/process/profile_refresh.sh [SECONDS] [INTERVAL_MS]   (defaults 20 and 100)
# LARKVANE_BUILD_DIR names the build (default build-fp/); LARKVANE_BENCH_PROGRAM another binary;
# LARKVANE_PERF_KEEP=FILE keeps perf's data there (for perf report).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build-fp}
seconds=${1:-20}
interval=${2:-100}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
demo=$build/emulator/demo/larkvane-demo
larkvane=${LARKVANE_BENCH_PROGRAM:-$build/src/larkvane}
# shellcheck source=bench/process/benchwork.sh
. "$root/bench/process/benchwork.sh"
mkdir -p "$XDG_CONFIG_HOME/Tormesk"
printf '[display]\nrefreshInterval=%d\n' "$interval" >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"

"$demo" --binary "$larkvane" --log "$work/commands.log" 2>/dev/null &
demo_pid=$!
until xdotool search --onlyvisible --name '^Larkvane$' >/dev/null 2>&1; do sleep 0.05; done
sleep 2
pid=$(pgrep -n -P "$demo_pid")
count() { grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" || true; }
first=$(count)
ticks() { cat /proc/"$pid"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
before=$(ticks)
perf record -q -F 999 --call-graph dwarf,16384 -p "$pid" -o "$work/perf.data" -- sleep "$seconds" \
    2>/dev/null
refreshes=$(($(count) - first))
cpu_ms=$((($(ticks) - before) / 1000000))
kill "$demo_pid" 2>/dev/null || true
wait "$demo_pid" 2>/dev/null || true
demo_pid=
[ -z "${LARKVANE_PERF_KEEP:-}" ] || cp "$work/perf.data" "$LARKVANE_PERF_KEEP"
perf script -i "$work/perf.data" -F comm,tid,time,event,ip,sym,dso 2>/dev/null |
    python3 "$here/profile_attribute.py" "$refreshes" "$seconds" "$cpu_ms"
