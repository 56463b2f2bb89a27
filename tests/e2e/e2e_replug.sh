#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real program while the instrument's cable is pulled and pushed back: live pictures,
# then the screen marked as disconnected with the last picture kept, then, with no restart,
# the instrument identified again and live pictures once more.
. "$(dirname "$0")/lib.sh"

identity='^"Tormesk,TOS-2102,'
mark="rgb(198,40,40)" # the disconnection mark laid over the screen

traces_shown() {
    [ "$(count_colour "$1" "${label_w}x$((label_h * 8 / 10))+0+$((label_h / 10))" "rgb(255,255,0)")" -gt 100 ]
}
marked() {
    [ "$(count_colour "$1" "${label_w}x${label_h}+0+0" "$mark")" -gt 20000 ]
}
unmarked() {
    [ "$(count_colour "$1" "${label_w}x${label_h}+0+0" "$mark")" -eq 0 ]
}

# Seven seconds connected: two refreshes and the check of the live screen end before the
# unplug also where a loaded machine takes three seconds to start the program and identify the
# instrument. Nine seconds unplugged: the checks of the disconnected screen (two grabs two
# refreshes apart) end well before the replug, also on a loaded machine.
start_demo --unplug-after 7000 --replug-after 16000
id=$(wait_for_window Larkvane 15) || fail "no window"
window_geometry "$id"
read_form_geometry

wait_for_cycles 2 10 || fail "no live refresh before the unplug"
grab_screen_label "$work/live.png"
traces_shown "$work/live.png" || fail "no traces on the live screen"
unmarked "$work/live.png" || fail "the live screen carries the disconnection mark"
pass "live pictures, unmarked, while connected"

wait_for_output '^0 0$' 15 || fail "no cycle with empty answers after the unplug"
grabbed_marked() {
    grab_screen_label "$work/stale-1.png" && marked "$work/stale-1.png"
}
wait_until 10 "the disconnection mark on the screen" grabbed_marked ||
    fail "the screen is not marked as disconnected"
traces_shown "$work/stale-1.png" || fail "the last picture is gone under the mark"
cycles=$(count_output '^"[0-9]+ ms"$')
wait_for_cycles $((cycles + 2)) 10 || fail "the cycles stopped while disconnected"
grab_screen_label "$work/stale-2.png"
compare -metric AE "$work/stale-1.png" "$work/stale-2.png" null: 2>/dev/null ||
    fail "the picture changed while disconnected"
[ "$(count_output "$identity")" -eq 1 ] || fail "identified again while disconnected"
pass "unplugged: the screen is marked, the last picture stays, the cycles go on"

wait_for_count "$identity" 2 15 || fail "the instrument was not identified again after the replug"
# The demo writes its command log every 50 ms: the second pair reaches it a little later.
idn_count() { grep -c $'\t\\*IDN?$' "$work/commands.log" || true; }
four_idn() { [ "$(idn_count)" -ge 4 ]; }
wait_until 3 "four *IDN? in the emulator's command log" four_idn ||
    fail "expected two *IDN? at start and two after the replug, the log has $(idn_count)"
[ "$(idn_count)" -eq 4 ] ||
    fail "expected two *IDN? at start and two after the replug, the log has $(idn_count)"
pass "re-plugged: identified again with two *IDN?, no restart"

after=$(count_output '^"[0-9]+ ms"$')
wait_for_cycles $((after + 2)) 10 || fail "no refreshes after the replug"
since=$(grep -nE "$identity" "$work/larkvane.err" | tail -n 1 | cut -d: -f1)
tail -n +"$since" "$work/larkvane.err" | grep -qx '0 0' && fail "a refresh after the replug got empty answers"
grab_screen_label "$work/live-again-1.png"
unmarked "$work/live-again-1.png" || fail "the mark stayed after the replug"
traces_shown "$work/live-again-1.png" || fail "no traces after the replug"
# The next refreshes draw new pictures: the emulated signal drifts against the trigger.
picture_moved() {
    grab_screen_label "$work/live-again-2.png"
    local status=0
    compare -metric AE "$work/live-again-1.png" "$work/live-again-2.png" null: 2>/dev/null ||
        status=$?
    [ "$status" -eq 1 ]
}
wait_until 10 "a picture other than the first after the replug" picture_moved ||
    fail "the picture stands still after the replug"
pass "live pictures again, unmarked"

"$xclosewindow" "$id"
wait_for_exit 15 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
