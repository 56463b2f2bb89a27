#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real binary on a 1366x768 screen (LARKVANE_XVFB_SCREEN): the window fits the screen and
# shows the live picture; F11 fills the screen keeping 4:3; the program ends cleanly.
. "$(dirname "$0")/lib.sh"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
wait_for_cycles 3 15 || fail "no live refresh"
window_geometry "$id"
[ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the window (${WIDTH}x${HEIGHT} at $X,$Y) does not fit the 1366x768 screen"
# The fitted window scales its picture down smoothly, so a trace is mostly blends of its
# colour with the black screen: pixels near the colour are counted. The labels in the traces'
# colours give about 500 of them; each trace gives over 1500 more.
yellow="no screenshot" cyan="no screenshot"
fitted_window_shows_traces() {
    import -window root "$work/screen.png"
    yellow=$(count_colour "$work/screen.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" "rgb(255,255,0)" 30%)
    cyan=$(count_colour "$work/screen.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" "rgb(0,255,255)" 30%)
    [ "$yellow" -gt 1000 ] && [ "$cyan" -gt 1000 ]
}
wait_until 10 "both traces in the fitted window" fitted_window_shows_traces ||
    fail "the fitted window shows $yellow pixels near the CH1 colour and $cyan near CH2's (over 1000 each wanted)"
pass "the window fits the screen (${WIDTH}x${HEIGHT}) and shows both traces"

xdotool windowfocus --sync "$id"
xdotool key F11
full=$(wait_for_window "Larkvane Full Screen" 10) || fail "F11 showed no full-screen display"
# The display fills the screen with a 1024x768 picture between black bars once the window
# manager has sized it and the next refresh has drawn it.
bar="no screenshot of" trace="no screenshot"
full_screen_shown() {
    window_geometry "$full"
    [ "${WIDTH}x${HEIGHT}" = 1366x768 ] || return 1
    import -window root "$work/full.png"
    bar=$(count_colour "$work/full.png" 165x768+0+0 "rgb(0,0,0)")
    trace=$(count_colour "$work/full.png" 1024x768+171+0 "rgb(255,255,0)")
    [ "$bar" -eq $((165 * 768)) ] && [ "$trace" -gt 100 ]
}
wait_until 10 "the full-screen picture between black bars" full_screen_shown ||
    fail "the full-screen display is ${WIDTH}x${HEIGHT}, its left bar has $bar black pixels of $((165 * 768)) and its picture $trace of the CH1 trace"
pass "F11 fills the screen with a 1024x768 picture between black bars"
xdotool key Escape
wait_for_window_gone 10 "Larkvane Full Screen" || fail "Escape did not close the full-screen display"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
