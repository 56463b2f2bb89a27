#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Cursors that are on before the full-screen display first opens, on the real binary: the
# Measurements window switches on its time and level cursors (kept from an earlier run), then
# F11, a real key press on the main window, opens full screen. The cursor lines must be drawn
# there as they are on the main window's display.
. "$(dirname "$0")/lib.sh"

# Time cursors are orange, level cursors magenta.
time_colour="rgb(255,152,0)"
level_colour="rgb(236,64,200)"

mkdir -p "$XDG_CONFIG_HOME/Tormesk"
printf '[measurementsWindow]\ntimeCursors=true\nlevelCursors=true\n' \
    >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
wait_for_cycles 2 15 || fail "no live refresh"
window_geometry "$id"
read_form_geometry

# Before the Measurements window is opened no cursor is on: neither colour is on the display.
grab_screen_label "$work/before.png"
n=$(count_colour "$work/before.png" "${label_w}x${label_h}+0+0" "$time_colour")
m=$(count_colour "$work/before.png" "${label_w}x${label_h}+0+0" "$level_colour")
[ "$n" -eq 0 ] && [ "$m" -eq 0 ] ||
    fail "cursor colours on the display before any cursor is on ($n orange, $m magenta pixels)"
pass "no cursor colour on the display before the cursors are on"

give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+m
wait_for_window Measurements 10 >/dev/null || fail "Ctrl+M opened no Measurements window"

# The cursors are drawn over the main window's display (polled: the panel paints first).
n="no screenshot:" m="no screenshot:"
main_shows_cursors() {
    grab_screen_label "$work/main.png"
    n=$(count_colour "$work/main.png" "${label_w}x${label_h}+0+0" "$time_colour")
    m=$(count_colour "$work/main.png" "${label_w}x${label_h}+0+0" "$level_colour")
    [ "$n" -gt 200 ] && [ "$m" -gt 200 ]
}
wait_until 10 "the cursor lines on the main display" main_shows_cursors ||
    fail "the main display shows no cursors ($n orange, $m magenta pixels)"
pass "the time and level cursors show on the main display ($n orange, $m magenta pixels)"

# F11 pressed on the main window.
give_keyboard "$id" || fail "the main window did not take the keyboard back"
xdotool key F11
full=$(wait_for_window "Larkvane Full Screen" 10) || fail "F11 showed no full-screen display"
window_geometry "$full"
n="no screenshot:" m="no screenshot:"
full_screen_shows_cursors() {
    import -window root "$work/full.png"
    n=$(count_colour "$work/full.png" "${WIDTH}x${HEIGHT}+0+0" "$time_colour")
    m=$(count_colour "$work/full.png" "${WIDTH}x${HEIGHT}+0+0" "$level_colour")
    [ "$n" -gt 400 ] && [ "$m" -gt 400 ]
}
wait_until 10 "the cursor lines on the full-screen display" full_screen_shows_cursors ||
    fail "full screen shows no cursor lines ($n orange, $m magenta pixels)"
pass "full screen shows the time and level cursor lines ($n orange, $m magenta pixels)"

xdotool key Escape
"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the main window ends the program with status 0"
echo "$checks passed, 0 failed"
