#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real program on Wayland: a headless weston of the test's own (its own runtime folder),
# QT_QPA_PLATFORM=wayland and no X display for the program. No X tool reaches a Wayland window,
# so the test reads and drives the program through the accessibility bus (atspi_probe.py) and
# its own outputs (the emulator's command log, its debug lines, the files it writes): the
# windows map (the main window, full screen and the detached display kept from a "last run",
# the Measurements window), refreshes run, a page's APPLY reaches the instrument, the CSV
# export writes its file, and SIGTERM closes the window with status 0.
. "$(dirname "$0")/lib.sh"

probe() { /usr/bin/python3 "$(dirname "$0")/atspi_probe.py" "$@"; }
command -v weston >/dev/null || fail "weston is missing"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (python3-pyatspi)"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no D-Bus session (run under dbus-run-session)"

# The compositor: headless, on a socket in a runtime folder of this test's own (mode 0700, as
# the Wayland libraries demand).
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket='larkvane-e2e'
weston_pid=
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    [ ! -f "$runtime/weston.log" ] || [ ! -d "$evidence" ] || cp "$runtime/weston.log" "$evidence/"
    rm -rf "$runtime"
}
trap 'status=$?; stop_weston; (exit $status); cleanup' EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --width=1920 --height=1080 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
wait_until 15 "weston's socket" test -S "$runtime/$socket" ||
    fail "weston did not start: $(tail -n 5 "$runtime/weston.log")"
pass "a headless weston runs on its own socket"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
if [ -n "${LARKVANE_SANITIZED:-}" ] && [ -n "${ASAN_OPTIONS:-}" ]; then
    # Qt's Wayland plugin leaves the Wayland client library's proxies, and allocations of a
    # module it has unloaded by then (no name left to suppress it by), at exit. Leaks of
    # the program's own code are checked by every other run of the same code under X11.
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY # the program must not fall back to X

# As a last run would have left them: the fast pace, full screen and the detached display on,
# and the CSV folder.
mkdir -p "$XDG_CONFIG_HOME/Tormesk" "$work/out"
printf '[display]\nrefreshInterval=200\nfullScreen=true\ndetached=true\n[folders]\ncsv=%s\n' \
    "$work/out" >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
start_demo
probe wait-window Larkvane 20 || fail "the main window did not map"
# With QT_QPA_PLATFORM=wayland and no X display, a window at all means Qt's Wayland plugin.
probe wait-window "Larkvane Full Screen" 10 || fail "the full-screen display did not map"
probe wait-window "Larkvane Display" 10 || fail "the detached display did not map"
pass "the main window, full screen and the detached display map on Wayland"

wait_for_cycles 5 15 || fail "no refreshes"
grep -q $'\t:DATA:WAVE:SCREen:CH2?$' "$work/commands.log" || fail "no waveform query in the command log"
pass "refreshes run ($(count_output '^"[0-9]+ ms"$') so far)"

wait_until 20 "the read-back's last query (:CHAN?) in the command log" \
    grep -q $'\t:CHAN?$' "$work/commands.log" || fail "the read-back did not end"
probe set-value Offset 40 || fail "the horizontal offset cannot be set"
probe press "Horizontal APPLY (1 pending)" || fail "APPLY cannot be pressed"
wait_until 5 "the page's offset (:HORIzontal:OFFset -4) in the command log" \
    grep -q $'\t:HORIzontal:OFFset -4$' "$work/commands.log" ||
    fail "the page's APPLY did not reach the instrument"
pass "the Horizontal page's APPLY reaches the instrument"

probe press "Measurements..." || fail "the Measurements button cannot be pressed"
probe wait-window Measurements 10 || fail "the Measurements window did not map"
pass "the Measurements window maps"

probe press "Export CSV..." || fail "Export CSV cannot be pressed"
probe wait-window "Export Waveforms" 10 || fail "the save dialog did not map"
probe press Save || fail "the save dialog's Save cannot be pressed"
csv_written() { compgen -G "$work/out/*.csv" >/dev/null; }
wait_until 10 "a CSV file in $work/out" csv_written || fail "no CSV file written"
csv=$(ls "$work"/out/*.csv | head -n 1)
grep -q '^index,time_div' "$csv" || fail "the CSV has no header row"
pass "the CSV export writes $(basename "$csv") ($(wc -l <"$csv") lines)"

program=$(pgrep -P "$demo_pid" -x larkvane || true)
[ -n "$program" ] || fail "the program's process is not found under the launcher"
kill -TERM "$program"
wait_for_exit 15 || fail "the program did not end after SIGTERM"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing (SIGTERM) ends the program with status 0"
echo "$checks passed, 0 failed"
