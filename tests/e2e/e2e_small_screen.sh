#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The real binary on a 1366x768 screen (LARKVANE_XVFB_SCREEN): the window fits the screen and
# shows the live picture; F11 fills the screen keeping 4:3; the program ends cleanly.
. "$(dirname "$0")/lib.sh"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
wait_for_cycles 3 15 || fail "no live refresh"
sleep 0.5
window_geometry "$id"
[ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the window (${WIDTH}x${HEIGHT} at $X,$Y) does not fit the 1366x768 screen"
import -window root "$work/screen.png"
for colour in "rgb(255,255,0)" "rgb(0,255,255)"; do
    n=$(count_colour "$work/screen.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" "$colour")
    [ "$n" -gt 100 ] || fail "the fitted window shows only $n pixels of $colour"
done
pass "the window fits the screen (${WIDTH}x${HEIGHT}) and shows both traces"

xdotool windowfocus --sync "$id"
xdotool key F11
full=$(wait_for_window "Larkvane Full Screen" 10) || fail "F11 showed no full-screen display"
sleep 1.5
window_geometry "$full"
[ "${WIDTH}x${HEIGHT}" = 1366x768 ] || fail "the full-screen display is ${WIDTH}x${HEIGHT}"
import -window root "$work/full.png"
n=$(count_colour "$work/full.png" 165x768+0+0 "rgb(0,0,0)")
[ "$n" -eq $((165 * 768)) ] || fail "the bar left of the picture is not all black ($n pixels)"
n=$(count_colour "$work/full.png" 1024x768+171+0 "rgb(255,255,0)")
[ "$n" -gt 100 ] || fail "the full-screen picture shows only $n pixels of the CH1 trace"
pass "F11 fills the screen with a 1024x768 picture between black bars"
xdotool key Escape
sleep 0.5

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
