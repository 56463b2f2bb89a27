#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real program while the instrument misbehaves for a while, then behaves again. One
# scenario per run:  late | unresponsive
# While no refresh succeeds the screen carries the not-live mark; once the instrument answers
# in time again the program recovers by itself (no restart, no replug): the mark goes and
# the refreshes succeed again.
. "$(dirname "$0")/lib.sh"
scenario=$1

mark="rgb(198,40,40)" # the not-live mark laid over the screen

traces_shown() {
    [ "$(count_colour "$1" "${label_w}x$((label_h * 8 / 10))+0+$((label_h / 10))" "rgb(255,255,0)")" -gt 100 ]
}
marked() {
    [ "$(count_colour "$1" "${label_w}x${label_h}+0+0" "$mark")" -gt 20000 ]
}
unmarked() {
    [ "$(count_colour "$1" "${label_w}x${label_h}+0+0" "$mark")" -eq 0 ]
}
# Grabs the screen until $1 (marked or unmarked) holds, for up to $2 seconds.
grabbed_screen_is() {
    grab_screen_label "$work/screen.png" && "$1" "$work/screen.png"
}
wait_for_screen() {
    wait_until "$2" "a screen that is $1" grabbed_screen_is "$1"
}
failed_cycles() {
    count_output '^[0-9]+ [0-9]+$'
}

# The faults last long enough for the marked screen and a failed refresh to be seen also where a
# loaded machine takes four seconds to start the program and send its first refresh.
case $scenario in
late) start_demo --late-ms 700 --faults-end-after 10000 ;;
unresponsive) start_demo --unresponsive --faults-end-after 12000 ;;
*) fail "unknown scenario $scenario" ;;
esac
id=$(wait_for_window Larkvane 20) || fail "no window"
window_geometry "$id"
read_form_geometry

wait_for_screen marked 15 || fail "the screen is not marked while no refresh succeeds"
# The window does not wait for the instrument: the mark may come before the first refresh has
# given up. That refresh fails, and the mark stays.
wait_for_output '^[0-9]+ [0-9]+$' 15 || fail "no failed refresh while the instrument misbehaves"
grab_screen_label "$work/marked.png"
marked "$work/marked.png" || fail "the mark went while no refresh succeeded"
pass "marked as not live while the instrument misbehaves ($(failed_cycles) failed refreshes)"

wait_for_screen unmarked 25 || fail "the mark stayed after the instrument behaved again"
# A refresh that straddles the end of the faults may have had no header answer (nothing to
# draw the traces by); the next ones draw them.
unmarked_with_traces() { unmarked "$1" && traces_shown "$1"; }
wait_for_screen unmarked_with_traces 5 || fail "no traces once live again"
failed=$(failed_cycles)
cycles=$(count_output '^"[0-9]+ ms"$')
wait_for_cycles $((cycles + 3)) 15 || fail "the refreshes stopped after the recovery"
[ "$(failed_cycles)" -eq "$failed" ] || fail "refreshes still fail after the recovery"
grab_screen_label "$work/live.png"
unmarked "$work/live.png" || fail "marked again after the recovery"
pass "recovered by itself: the mark is gone and three more refreshes succeeded"

"$xclosewindow" "$id"
wait_for_exit 15 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
