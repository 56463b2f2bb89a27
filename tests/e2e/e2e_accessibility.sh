#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real program read and driven through the accessibility bus, as a screen reader does
# (pyatspi, atspi_probe.py): every focusable control has a name; the display's description
# follows a refresh and an unplug; APPLY's name carries its pending count, and its press action
# sends the page. Runs in a D-Bus session of its own (dbus-run-session), with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 so that Qt joins the bus without a screen reader.
. "$(dirname "$0")/lib.sh"

probe() { /usr/bin/python3 "$(dirname "$0")/atspi_probe.py" "$@"; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "pyatspi is missing (python3-pyatspi)"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no D-Bus session (run under dbus-run-session)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

keep_refresh_interval 200
start_demo --unplug-after 30000 --replug-after 36000
probe wait-window Larkvane 20 || fail "the window did not appear on the accessibility bus"
# The settings' read-back ends with ":CHAN?": then every list holds the instrument's value.
wait_until 20 "the read-back's last query (:CHAN?) in the command log" \
    grep -q $'\t:CHAN?$' "$work/commands.log" || fail "the read-back did not end"
probe names || fail "a focusable control has no name"
pass "every focusable control has a name"

# A console command changes the time base; the next refresh's picture says so.
before=$(probe description) || fail "no description of the display"
case $before in Live.*) ;; *) fail "the live display reads \"$before\"" ;; esac
# The instrument reports "1ms" back as "1.0ms".
timebase=1ms reported=1.0ms
case $before in *"Time base 1.0ms "*) timebase=2ms reported=2.0ms ;; esac
probe set-text Command ":HORIzontal:SCALe $timebase" || fail "the console's field cannot be set"
probe press Send || fail "the console's Send cannot be pressed"
probe wait-description "Time base $reported per division" 10 ||
    fail "the description did not follow the refresh (before: \"$before\")"
pass "the display's description follows a refresh"

# A change on the Horizontal page: APPLY's name counts it; its press sends the page.
probe set-value Offset 40 || fail "the horizontal offset cannot be set"
probe wait-name "Horizontal APPLY" "Horizontal APPLY (1 pending)" 5 ||
    fail "APPLY's name does not carry its pending count"
probe press "Horizontal APPLY (1 pending)" || fail "APPLY cannot be pressed"
wait_until 5 "the page's offset (:HORIzontal:OFFset -4) in the command log" \
    grep -q $'\t:HORIzontal:OFFset -4$' "$work/commands.log" ||
    fail "the page's APPLY did not reach the instrument: $(tail -n 5 "$work/commands.log")"
probe wait-name "Horizontal APPLY" "Horizontal APPLY" 5 || fail "APPLY's count stayed"
pass "APPLY's name carries its pending count; its press action sends the page"

probe wait-description "Not live: " 40 || fail "the description did not say the picture is not live after the unplug"
pass "the display's description says why after an unplug"
probe wait-description "Live." 20 || fail "the description did not come back to live after the replug"
pass "and live again after the replug"

"$xclosewindow" "$(wait_for_window Larkvane 5)"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
