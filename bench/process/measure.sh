#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Whole-process figures of the real larkvane on the emulated instrument, in an X window
# under Xvfb:
#   - time from the process's start to its window being shown (median of RUNS starts);
#   - CPU time of the whole process over SECONDS of live view, as a share of one core;
#   - peak resident memory (VmHWM) at the end of that run;
#   - with "unplugged" as third argument, also the CPU time over SECONDS while the
#     instrument's cable is pulled (the program should sleep then);
#   - with "rates" as third argument, the start-up time with a settings file, and the CPU
#     time, memory and refreshes (as the instrument counts them) over SECONDS at each refresh
#     rate: 1 s, 500 ms, 200 ms, 100 ms and as fast as the instrument answers;
#   - with "panel" as third argument, also the CPU time and memory over SECONDS with the
#     Measurements window open (Ctrl+M), its table and trend following every refresh.
# The program's settings live in a folder of the run's own (XDG_CONFIG_HOME), never the user's.
# Usage: bench/process/measure.sh [SECONDS] [RUNS] [unplugged|rates|panel]   (defaults 60 and 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-60}
runs=${2:-7}
unplugged=${3:-}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
"$root/scripts/build.sh" --target larkvane larkvane-demo xclosewindow >/dev/null
demo=$build/emulator/demo/larkvane-demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

# The launcher runs this instead of larkvane: note the time, then become larkvane.
cat >"$work/stamped-larkvane" <<WRAP
#!/bin/sh
date +%s%N >"$work/started"
exec "$build/src/larkvane" "\$@"
WRAP
chmod +x "$work/stamped-larkvane"

close_all() {
    for id in $(xdotool search --name '^Larkvane$' 2>/dev/null); do
        "$build/tests/e2e/xclosewindow" "$id" || true
    done
}

# True once the window shows; false when the launcher ended without one (on a busy machine
# the X server now and then refuses a connection, and that start is repeated).
window_shown() {
    until xdotool search --onlyvisible --name '^Larkvane$' >/dev/null 2>&1; do
        kill -0 "$demo_pid" 2>/dev/null || return 1
        sleep 0.002
    done
}

# The median time from start to window over $runs starts.
measure_startup() {
    startups=()
    while [ "${#startups[@]}" -lt "$runs" ]; do
        rm -f "$work/started"
        "$demo" --binary "$work/stamped-larkvane" 2>/dev/null &
        demo_pid=$!
        if ! window_shown; then
            wait "$demo_pid" || true
            continue
        fi
        shown=$(date +%s%N)
        startups+=($(((shown - $(cat "$work/started")) / 1000000)))
        close_all
        wait "$demo_pid" || true
    done
    median=$(printf '%s\n' "${startups[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
}

# A settings file as the program leaves it after a run (its window's geometry, the display's
# state), with the refresh rate set to $1 ms (0: as fast as the instrument answers).
keep_settings() {
    local file="$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
    if [ ! -f "$file" ]; then
        "$demo" --binary "$build/src/larkvane" 2>/dev/null &
        demo_pid=$!
        window_shown || true
        sleep 1
        close_all
        wait "$demo_pid" || true
    fi
    sed -i '/^refreshInterval=/d' "$file"
    sed -i "/^\[display\]/a refreshInterval=$1" "$file"
}

measure_startup
echo "start to window shown: median ${median} ms over $runs starts (${startups[*]} ms)"
if [ "$unplugged" = rates ]; then
    keep_settings 1000
    measure_startup
    echo "start to window shown with a settings file: median ${median} ms over $runs starts (${startups[*]} ms)"
    rm -rf "$XDG_CONFIG_HOME"
fi

hz=$(getconf CLK_TCK)
refreshes() { grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" 2>/dev/null || true; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# CPU over $seconds of one run; extra launcher switches in "$@".
cpu_run() {
    while :; do
        "$demo" --binary "$build/src/larkvane" --log "$work/commands.log" "$@" 2>/dev/null &
        demo_pid=$!
        window_shown && break
        wait "$demo_pid" || true
    done
    sleep 2 # past start-up and the first refresh (and the unplug, when asked for)
    # The launcher's own child: other larkvane processes on the machine are not ours.
    pid=$(pgrep -n -x -P "$demo_pid" larkvane)
    if [ "$open_panel" = yes ]; then
        local main
        main=$(xdotool search --onlyvisible --name '^Larkvane$' | head -n 1)
        xdotool windowfocus --sync "$main"
        sleep 0.3
        xdotool key --clearmodifiers ctrl+m
        until xdotool search --onlyvisible --name '^Measurements$' >/dev/null 2>&1; do
            sleep 0.1
        done
        sleep 2
    fi
    local before after first
    first=$(refreshes)
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    counted=$(($(refreshes) - first))
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    close_all
    wait "$demo_pid" || true
    cpu_ms=$(((after - before) * 1000 / hz))
}
share() { awk -v c="$cpu_ms" -v s="$seconds" 'BEGIN {printf "%.2f", c / (s * 10)}'; }

open_panel=no
cpu_run
echo "live view: ${cpu_ms} ms of CPU in ${seconds} s, $(share) % of one core"
echo "memory: peak resident ${hwm} kB, resident at the end ${rss} kB"

if [ "$unplugged" = unplugged ]; then
    cpu_run --unplug-after 1000
    echo "unplugged: ${cpu_ms} ms of CPU in ${seconds} s, $(share) % of one core"
fi

if [ "$unplugged" = rates ]; then
    for interval in 1000 500 200 100 0; do
        keep_settings "$interval"
        cpu_run
        if [ "$interval" -eq 0 ]; then
            name="as fast"
            expected=
        else
            name="${interval} ms"
            expected=", $((seconds * 1000 / interval)) expected"
        fi
        rate=$(awk -v n="$counted" -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
        echo "rate ${name}: $(share) % of one core, peak resident ${hwm} kB, ${counted} refreshes in ${seconds} s (${rate}/s${expected})"
    done
fi

if [ "$unplugged" = panel ]; then
    open_panel=yes
    cpu_run
    echo "Measurements window open: ${cpu_ms} ms of CPU in ${seconds} s, $(share) % of one core"
    echo "memory with it open: peak resident ${hwm} kB, resident at the end ${rss} kB"
fi
