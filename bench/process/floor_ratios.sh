#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The live view and start-up against the floor (bench/floor), in one run, on the emulated
# instrument in an X window under Xvfb. The runs are interleaved (larkvane, floor, larkvane,
# floor, ...) so that a shared machine's load falls on both alike; each figure is the median
# over the runs, each ratio the median of the ratios of the pairs.
#   1. CPU at 1 refresh/s, larkvane / floor (both doing the refresh's four exchanges); and
#      against the floor making the fifth exchange larkvane makes per refresh too (one setting
#      read back), so that the ratio shows what larkvane adds beyond its exchanges;
#   2. CPU at 10 refreshes/s, larkvane's share of one core;
#   3. the cost of one refresh at 10 refreshes/s (CPU time / refreshes the instrument saw);
#   4. peak resident memory (VmHWM) after the 1 refresh/s run, larkvane / floor;
#   5. load (exec) to the first turn of the event loop, larkvane / the same form and style
#      sheet in a bare program (larkvane-bareform); also the CPU time it took (steadier on a
#      busy machine) and the time to the window shown on the screen.
# Usage: bench/process/floor_ratios.sh [SECONDS] [RUNS] [STARTS]   (defaults 20, 5 and 11)
# LARKVANE_BUILD_DIR names the build (default build/); LARKVANE_BENCH_PREBUILT=1 skips building;
# LARKVANE_BENCH_PROGRAM measures another larkvane binary (e.g. one built from an earlier commit).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-20}
runs=${2:-5}
starts=${3:-11}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
if [ "${LARKVANE_BENCH_PREBUILT:-}" != 1 ]; then
    "$root/scripts/build.sh" --target larkvane larkvane-demo xclosewindow larkvane-floor \
        larkvane-bareform >/dev/null
fi
demo=$build/emulator/demo/larkvane-demo
larkvane=${LARKVANE_BENCH_PROGRAM:-$build/src/larkvane}
floor=$build/bench/floor/larkvane-floor
bareform=$build/bench/floor/larkvane-bareform
for binary in "$demo" "$larkvane" "$floor" "$bareform" "$build/tests/e2e/xclosewindow"; do
    [ -x "$binary" ] || { echo "FAIL: $binary is not built" >&2; exit 1; }
done
# shellcheck source=bench/process/benchwork.sh
. "$root/bench/process/benchwork.sh"

# The window title of each program.
title_of() {
    case $1 in
    "$floor") echo 'Larkvane Floor' ;;
    *) echo 'Larkvane' ;;
    esac
}

# True once the window titled $1 shows; false when the launcher ended without one (on a busy
# machine the X server now and then refuses a connection, and that start is repeated).
window_shown() {
    until xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        kill -0 "$demo_pid" 2>/dev/null || return 1
        sleep 0.002
    done
}

close_all() {
    local id
    for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
        "$build/tests/e2e/xclosewindow" "$id" || true
    done
    wait "$demo_pid" || true
    demo_pid=
}

# From the exec of program $1 (stamped by a wrapper) to the first turn of its event loop (the
# program stamps it: LARKVANE_FIRST_TURN_STAMP, with its CPU time so far) and to its window
# shown on the screen, in ms: sets turn_ms, turn_cpu_ms and shown_ms.
startup() {
    local program=$1 title
    title=$(title_of "$program")
    printf '#!/bin/sh\ndate +%%s%%N >"%s/started"\nexec "%s" "$@"\n' "$work" "$program" \
        >"$work/stamped"
    chmod +x "$work/stamped"
    while :; do
        rm -f "$work/started" "$work/turn"
        LARKVANE_FIRST_TURN_STAMP="$work/turn" "$demo" --binary "$work/stamped" 2>/dev/null &
        demo_pid=$!
        window_shown "$title" && break
        wait "$demo_pid" || true
    done
    local shown started
    shown=$(date +%s%N)
    started=$(cat "$work/started")
    shown_ms=$(((shown - started) / 1000000))
    # A program built before the stamp existed writes none: its window shown stands in.
    local deadline=$((SECONDS + 3))
    until [ -s "$work/turn" ] || [ $SECONDS -gt $deadline ]; do sleep 0.01; done
    if [ -s "$work/turn" ]; then
        local wall cpu
        read -r wall cpu <"$work/turn"
        turn_ms=$(((wall - started) / 1000000))
        turn_cpu_ms=$((cpu / 1000000))
    else
        turn_ms=$shown_ms
        turn_cpu_ms=0
        echo "note: $program wrote no first-turn stamp; its window shown is used" >&2
    fi
    close_all "$title" >/dev/null
}

# Runs program $1 refreshing every $2 ms; after 2 s, measures over $seconds: sets cpu_ms,
# refreshes (as the instrument counts its screen-header queries) and hwm_kb.
cpu_run() {
    local program=$1 interval=$2 title pid first before after
    shift 2
    title=$(title_of "$program")
    mkdir -p "$XDG_CONFIG_HOME/Tormesk"
    printf '[display]\nrefreshInterval=%d\n' "$interval" >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
    local args=()
    [ "$program" != "$floor" ] || args=(-- "$interval" "$@")
    while :; do
        rm -f "$work/commands.log"
        "$demo" --binary "$program" --log "$work/commands.log" "${args[@]}" 2>/dev/null &
        demo_pid=$!
        window_shown "$title" && break
        wait "$demo_pid" || true
    done
    sleep 2 # past start-up and the first refreshes
    pid=$(pgrep -n -P "$demo_pid")
    count() { grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" 2>/dev/null || true; }
    first=$(count)
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    refreshes=$(($(count) - first))
    hwm_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    close_all "$title"
    cpu_ms=$(((after - before) / 1000000))
    rm -rf "$XDG_CONFIG_HOME"
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", (b > 0 ? a / b : 0)}'; }

cpu1=() floorcpu1=() ratio1=() rss=() floorrss=() ratiorss=()
readbackcpu1=() ratioreadback1=()
share10=() floorshare10=() cost10=() floorcost10=()
for ((run = 1; run <= runs; run++)); do
    cpu_run "$larkvane" 1000
    l_cpu=$cpu_ms l_hwm=$hwm_kb
    cpu_run "$floor" 1000
    cpu1+=("$l_cpu") floorcpu1+=("$cpu_ms") ratio1+=("$(ratio "$l_cpu" "$cpu_ms")")
    rss+=("$l_hwm") floorrss+=("$hwm_kb") ratiorss+=("$(ratio "$l_hwm" "$hwm_kb")")
    cpu_run "$floor" 1000 --read-back
    readbackcpu1+=("$cpu_ms") ratioreadback1+=("$(ratio "$l_cpu" "$cpu_ms")")

    cpu_run "$larkvane" 100
    share10+=("$(awk -v c="$cpu_ms" -v s="$seconds" 'BEGIN {printf "%.2f", c / (s * 10)}')")
    cost10+=("$(ratio "$cpu_ms" "$refreshes")")
    cpu_run "$floor" 100
    floorshare10+=("$(awk -v c="$cpu_ms" -v s="$seconds" 'BEGIN {printf "%.2f", c / (s * 10)}')")
    floorcost10+=("$(ratio "$cpu_ms" "$refreshes")")
done

startl=() startb=() ratiostart=() shownl=() shownb=() ratioshown=()
cpul=() cpub=() ratiocpu=()
for ((run = 1; run <= starts; run++)); do
    startup "$larkvane"
    l=$turn_ms ls=$shown_ms lc=$turn_cpu_ms
    startup "$bareform"
    startl+=("$l") startb+=("$turn_ms") ratiostart+=("$(ratio "$l" "$turn_ms")")
    shownl+=("$ls") shownb+=("$shown_ms") ratioshown+=("$(ratio "$ls" "$shown_ms")")
    cpul+=("$lc") cpub+=("$turn_cpu_ms") ratiocpu+=("$(ratio "$lc" "$turn_cpu_ms")")
done

echo "runs of ${seconds} s: ${runs} pairs interleaved; starts: ${starts} pairs interleaved"
echo "1. CPU at 1 refresh/s, larkvane / floor: $(median "${ratio1[@]}")x" \
    "(larkvane $(median "${cpu1[@]}") ms, floor $(median "${floorcpu1[@]}") ms of CPU in ${seconds} s;" \
    "ratios ${ratio1[*]})"
echo "   against the floor making the fifth exchange too (one setting read back per refresh):" \
    "$(median "${ratioreadback1[@]}")x (floor $(median "${readbackcpu1[@]}") ms;" \
    "ratios ${ratioreadback1[*]})"
echo "2. CPU at 10 refreshes/s: $(median "${share10[@]}") % of one core" \
    "(floor $(median "${floorshare10[@]}") %; runs ${share10[*]})"
echo "3. cost of one refresh at 10/s: $(median "${cost10[@]}") ms" \
    "(floor $(median "${floorcost10[@]}") ms; runs ${cost10[*]})"
echo "4. peak RSS, larkvane / floor: $(median "${ratiorss[@]}")x" \
    "(larkvane $(median "${rss[@]}") kB, floor $(median "${floorrss[@]}") kB)"
echo "5. load to first event-loop turn, larkvane / bare form: $(median "${ratiostart[@]}")x" \
    "(larkvane $(median "${startl[@]}") ms, bare form $(median "${startb[@]}") ms;" \
    "larkvane ${startl[*]}; bare form ${startb[*]})"
echo "   CPU to first event-loop turn, larkvane / bare form: $(median "${ratiocpu[@]}")x" \
    "(larkvane $(median "${cpul[@]}") ms, bare form $(median "${cpub[@]}") ms)"
echo "   start to window shown, larkvane / bare form: $(median "${ratioshown[@]}")x" \
    "(larkvane $(median "${shownl[@]}") ms, bare form $(median "${shownb[@]}") ms)"
