#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real program against a misbehaving instrument. One scenario per run:
#   unplug | unresponsive | late | oversize | malformed
# In every one the program must keep its window up, keep refreshing, never draw a picture
# from answers that fail the size check, and still end with status 0 when closed.
. "$(dirname "$0")/lib.sh"
scenario=$1

cycle_times() {
    grep -E '^"[0-9]+ ms"$' "$work/larkvane.err" | tr -d '"' | awk '{print $1}'
}

# The picture in the window's display label, as a PNG.
grab_label() {
    import -window root -crop "${label_w}x${label_h}+$((X + label_x))+$((Y + label_y))" +repage "$1"
}

traces_shown() {
    [ "$(count_colour "$1" "${label_w}x$((label_h * 8 / 10))+0+$((label_h / 10))" "rgb(255,255,0)")" -gt 100 ]
}

close_and_expect_zero() {
    "$xclosewindow" "$id"
    wait_for_exit 15 || fail "the program did not end after its window was closed"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
    pass "closing the window still ends the program with status 0"
}

case $scenario in
unplug)
    # The cable is pulled 12 s after the start: under the sanitizers, beside five other tests,
    # the program has taken over 6 s to start, and a live picture must be up before.
    start_demo --unplug-after 12000
    id=$(wait_for_window Larkvane 15) || fail "no window"
    window_geometry "$id"
    read_form_geometry
    wait_for_cycles 2 10 || fail "no live refresh before the unplug"
    # A grab counts as live only if no empty answer had been logged when it began: the picture
    # kept after the pull has traces too. Seeing the pull first ends the wait, and the test.
    pulled_before_picture=
    live_picture_shown() {
        if grep -qx '0 0' "$work/larkvane.err"; then
            pulled_before_picture=yes
            return 0
        fi
        grab_label "$work/before-unplug.png"
        traces_shown "$work/before-unplug.png"
    }
    wait_until 10 "a live picture with traces" live_picture_shown ||
        fail "no live picture with traces before the unplug"
    [ -z "$pulled_before_picture" ] || fail "the cable was pulled before the first live picture"
    # The next cycle after the pull gets empty answers.
    wait_for_output '^0 0$' 15 || fail "no cycle with empty answers after the unplug"
    # The red "Disconnected" mark goes up as the link learns of the loss; on a busy machine it
    # is painted a moment after that refresh's line, so the first picture is taken once it shows.
    disconnected_mark_shown() {
        grab_label "$work/after-unplug-1.png"
        [ "$(count_colour "$work/after-unplug-1.png" "${label_w}x${label_h}+0+0" "rgb(198,40,40)")" -gt 20000 ]
    }
    wait_until 10 "the Disconnected mark over the screen" disconnected_mark_shown ||
        fail "no Disconnected mark after the unplug"
    before=$(count_output '^"[0-9]+ ms"$')
    wait_for_cycles $((before + 2)) 10 ||
        fail "refreshes stopped after the unplug ($before, then $(count_output '^"[0-9]+ ms"$'))"
    grep -qx '0 0' "$work/larkvane.err" || fail "no empty waveform answers after the unplug"
    pass "after the unplug the cycles go on, logging empty answers"
    grab_label "$work/after-unplug-2.png"
    traces_shown "$work/after-unplug-2.png" || fail "the last good picture is gone"
    compare -metric AE "$work/after-unplug-1.png" "$work/after-unplug-2.png" null: 2>/dev/null ||
        fail "the picture changed after the unplug"
    pass "the last good picture stays"
    close_and_expect_zero
    ;;
unresponsive)
    started=$SECONDS
    start_demo --unresponsive
    id=$(wait_for_window Larkvane 15) || fail "no window"
    pass "the window opens after $((SECONDS - started)) s (two identifications time out)"
    wait_for_cycles 2 15 || fail "no cycles"
    longest=$(cycle_times | sort -n | tail -n 1)
    [ "$longest" -ge 3000 ] && [ "$longest" -le 3600 ] ||
        fail "a cycle with four time-outs took $longest ms"
    grep -qx '0 0' "$work/larkvane.err" || fail "no empty waveform answers"
    pass "each cycle takes about 3.2 s ($(cycle_times | tr '\n' ' ')ms) and draws nothing"
    close_and_expect_zero
    ;;
late)
    start_demo --late-ms 700
    id=$(wait_for_window Larkvane 15) || fail "no window"
    wait_for_cycles 6 30 || fail "the cycles stopped"
    pass "with every answer late the program keeps refreshing ($(count_output '^[0-9]+ [0-9]+$') cycles failed their size check)"
    close_and_expect_zero
    ;;
oversize)
    start_demo --oversize 100001
    id=$(wait_for_window Larkvane 15) || fail "no window"
    wait_for_cycles 3 15 || fail "the cycles stopped"
    grep -qx '100000 100000' "$work/larkvane.err" || fail "oversized answers were not cut to 100000 bytes"
    pass "answers of 100001 bytes arrive as their first 100000 and fail the size check"
    close_and_expect_zero
    ;;
malformed)
    start_demo --malformed-header
    id=$(wait_for_window Larkvane 15) || fail "no window"
    window_geometry "$id"
    read_form_geometry
    wait_for_cycles 2 15 || fail "no cycles"
    # A malformed header leaves every header value empty, so that picture has no traces and
    # empty annotations; the whole headers in between bring the traces back.
    grabbed_traces_shown() {
        grab_label "$work/malformed.png"
        traces_shown "$work/malformed.png"
    }
    wait_until 10 "a picture with traces between the malformed headers" grabbed_traces_shown ||
        fail "no picture with traces in ten seconds"
    wait_for_cycles 5 15 || fail "the cycles stopped"
    ! grep -qE '^[0-9]+ [0-9]+$' "$work/larkvane.err" || fail "a waveform failed its size check"
    pass "with every other header malformed the screen keeps refreshing"
    close_and_expect_zero
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "$checks passed, 0 failed"
