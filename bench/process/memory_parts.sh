#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Where the resident memory goes: larkvane and the floor (bench/floor) each refreshing once a
# second on the emulated instrument in an X window under Xvfb; after SECONDS, each one's
# resident pages are added up per mapping (a library, the heap, anonymous memory) from
# /proc/PID/smaps, and the table lists the mappings by what larkvane holds beyond the floor.
# Usage: bench/process/memory_parts.sh [SECONDS] [ROWS]   (defaults 6 and 25)
# LARKVANE_BUILD_DIR names the build (default build/); LARKVANE_BENCH_PREBUILT=1 skips building.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-6}
rows=${2:-25}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
if [ "${LARKVANE_BENCH_PREBUILT:-}" != 1 ]; then
    "$root/scripts/build.sh" --target larkvane larkvane-demo xclosewindow larkvane-floor >/dev/null
fi
demo=$build/emulator/demo/larkvane-demo
# shellcheck source=bench/process/benchwork.sh
. "$root/bench/process/benchwork.sh"

# Runs program $1 (window title $2) for $seconds and copies its smaps to $3.
snapshot() {
    local program=$1 title=$2 out=$3 args=() pid id
    [ "$title" != "Larkvane Floor" ] || args=(-- 1000)
    "$demo" --binary "$program" "${args[@]}" 2>/dev/null &
    demo_pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        kill -0 "$demo_pid" 2>/dev/null || { echo "FAIL: $program ended without a window" >&2; exit 1; }
        sleep 0.05
    done
    sleep "$seconds"
    pid=$(pgrep -n -P "$demo_pid")
    awk '/^VmHWM:/ {print "'"$title"' peak RSS: " $2 " kB"}' "/proc/$pid/status"
    cp "/proc/$pid/smaps" "$out"
    for id in $(xdotool search --name "^$title\$" 2>/dev/null); do
        "$build/tests/e2e/xclosewindow" "$id" || true
    done
    wait "$demo_pid" || true
    demo_pid=
}

snapshot "$build/src/larkvane" Larkvane "$work/larkvane.smaps"
snapshot "$build/bench/floor/larkvane-floor" "Larkvane Floor" "$work/floor.smaps"

python3 - "$work/larkvane.smaps" "$work/floor.smaps" "$rows" <<'PY'
import collections, re, sys

def resident(path):
    parts, name = collections.Counter(), None
    for line in open(path):
        if re.match(r'^[0-9a-f]+-[0-9a-f]+ ', line):
            fields = line.split()
            name = fields[5].rsplit('/', 1)[-1] if len(fields) > 5 else '(anonymous)'
        elif line.startswith('Rss:'):
            parts[name] += int(line.split()[1])
    return parts

larkvane, floor = resident(sys.argv[1]), resident(sys.argv[2])
print(f"resident now: larkvane {sum(larkvane.values())} kB, floor {sum(floor.values())} kB")
print("| mapping | larkvane kB | floor kB | difference kB |")
print("|---|---|---|---|")
names = sorted(set(larkvane) | set(floor), key=lambda n: floor[n] - larkvane[n])
for name in names[:int(sys.argv[3])]:
    print(f"| {name} | {larkvane[name]} | {floor[name]} | {larkvane[name] - floor[name]} |")
PY
