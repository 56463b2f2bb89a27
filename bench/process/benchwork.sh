# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Sourced by the scripts beside it: a work folder of their own that is removed at exit, with the
# settings folder in it (a run never reads or changes the user's settings), and the demo
# launcher the script started last (demo_pid) ended at exit if it still runs; and cpu_ns.
# shellcheck shell=bash
work=$(mktemp -d)
demo_pid=
cleanup() {
    if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then
        kill "$demo_pid" 2>/dev/null || true
        wait "$demo_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config"
# CPU time of all of process $1's threads so far, in ns (the scheduler's own count: finer than
# the clock ticks of /proc/PID/stat, which at 1 refresh/s would be a coarse figure).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%d", sum}'; }
