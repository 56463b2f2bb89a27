#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Cursors that are on before the full-screen display first opens, on the real binary: the
# Measurements window switches on its time and level cursors (kept from an earlier run), then
# F11, a real key press on the main window, opens full screen. The cursor lines must be drawn
# there as they are on the main window's display.
. "$(dirname "$0")/lib.sh"

# Every cursor is orange, a colour of its own; the level cursors were once magenta, close to
# the math trace's, and must be no longer.
cursor_colour="rgb(255,152,0)"
old_level_colour="rgb(236,64,200)"

# The time cursors (one division either side of the centre) alone in the top 30 % of a
# picture; the level cursors (one division above and below the centre line) with their tags
# alone in a strip at its left.
time_lines() { # IMAGE WIDTH HEIGHT LEFT
    count_colour "$1" "${2}x$(($3 * 3 / 10))+$4+0" "$cursor_colour"
}
level_lines() { # IMAGE WIDTH HEIGHT LEFT
    count_colour "$1" "$(($2 / 10))x${3}+$4+0" "$cursor_colour"
}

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
n=$(count_colour "$work/before.png" "${label_w}x${label_h}+0+0" "$cursor_colour")
[ "$n" -eq 0 ] || fail "the cursors' colour on the display before any cursor is on ($n pixels)"
pass "no cursor colour on the display before the cursors are on"

give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+m
wait_for_window Measurements 10 >/dev/null || fail "Ctrl+M opened no Measurements window"

# The cursors are drawn over the main window's display (polled: the panel paints first).
n="no screenshot:" m="no screenshot:" o="no screenshot:"
main_shows_cursors() {
    grab_screen_label "$work/main.png"
    n=$(time_lines "$work/main.png" "$label_w" "$label_h" 0)
    m=$(level_lines "$work/main.png" "$label_w" "$label_h" 0)
    o=$(count_colour "$work/main.png" "${label_w}x${label_h}+0+0" "$old_level_colour")
    [ "$n" -gt 60 ] && [ "$m" -gt 20 ] && [ "$o" -eq 0 ]
}
wait_until 10 "the cursor lines on the main display" main_shows_cursors ||
    fail "the main display shows no cursors (time $n, level $m orange pixels; $o magenta)"
pass "the time and level cursors show on the main display, orange (time $n, level $m pixels)"

# F11 pressed on the main window.
give_keyboard "$id" || fail "the main window did not take the keyboard back"
xdotool key F11
full=$(wait_for_window "Larkvane Full Screen" 10) || fail "F11 showed no full-screen display"
window_geometry "$full"
n="no screenshot:" m="no screenshot:" o="no screenshot:"
full_screen_shows_cursors() {
    import -window root "$work/full.png"
    # The picture keeps 4:3 between black bars at the sides, or fills a 4:3 screen.
    local picture_w=$((HEIGHT * 4 / 3))
    [ "$picture_w" -le "$WIDTH" ] || picture_w=$WIDTH
    local left=$(((WIDTH - picture_w) / 2))
    n=$(time_lines "$work/full.png" "$picture_w" "$HEIGHT" "$left")
    m=$(level_lines "$work/full.png" "$picture_w" "$HEIGHT" "$left")
    o=$(count_colour "$work/full.png" "${WIDTH}x${HEIGHT}+0+0" "$old_level_colour")
    [ "$n" -gt 120 ] && [ "$m" -gt 40 ] && [ "$o" -eq 0 ]
}
wait_until 10 "the cursor lines on the full-screen display" full_screen_shows_cursors ||
    fail "full screen shows no cursor lines (time $n, level $m orange pixels; $o magenta)"
pass "full screen shows the time and level cursor lines, orange (time $n, level $m pixels)"

xdotool key Escape
"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the main window ends the program with status 0"
echo "$checks passed, 0 failed"
