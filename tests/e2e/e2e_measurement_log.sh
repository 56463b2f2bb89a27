#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The measurement log of the real program: Ctrl+M opens the Measurements window, a click on
# "Record..." asks for a file in the "Record Measurements" dialog, a few seconds of refreshes
# go in as rows, a second click (the button now reads "Stop") ends the log. The file has its
# "#" head, the header row and whole rows whose seconds increase.
. "$(dirname "$0")/lib.sh"

# The usual pace of one refresh a second. At 200 ms a busy machine (the sanitizers, tests side
# by side) left 400 to 700 ms between refreshes now and then: the picture went "Not live" and
# back, and with it the Measurements window's red lines came and went and moved its buttons.
keep_refresh_interval 1000
start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
wait_for_cycles 2 15 || fail "no live refresh"

give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+m
panel=$(wait_for_window Measurements 10) || fail "Ctrl+M opened no Measurements window"
# The button is there to be clicked once it is drawn where the form puts it for the window's
# size: its left border (the style sheet's #051a39), 10 pixels left of the point, over 7 rows.
# The window may still be moved or fitted to the screen after it first shows, and its other
# buttons (and the main window's) have the same border, so the place and size are read again
# each time and must hold still over two looks before the click.
border="no screenshot:"
last_geometry=""
record_button_drawn() {
    local name
    window_geometry "$panel"
    read -r name record_x record_y < <("$formgeometry" measurements "$WIDTH" "$HEIGHT") ||
        fail "no place for the Record button in a ${WIDTH}x$HEIGHT Measurements window"
    [ "$name" = Record ] || fail "formgeometry printed '$name'"
    import -window root -crop "1x7+$((X + record_x - 10))+$((Y + record_y - 3))" +repage \
        "$work/record.png"
    border=$(count_colour "$work/record.png" 1x7+0+0 "rgb(5,26,57)")
    local geometry="$X $Y $WIDTH $HEIGHT"
    local steady=0
    [ "$geometry" = "$last_geometry" ] && steady=1
    last_geometry=$geometry
    [ "$border" -eq 7 ] && [ "$steady" -eq 1 ]
}
wait_until 10 "the Record button drawn in the Measurements window, holding still" \
    record_button_drawn ||
    fail "no Record button where formgeometry puts it ($border of 7 pixels of its left border, window at $last_geometry)"
pass "the Measurements window is open, ${WIDTH}x$HEIGHT"

log=$work/measurements.csv
# The pointer goes onto the button first, and the click follows once the window shows it has
# taken the pointer there: the button's border lit amber (#b78620), as the style sheet shows a
# button under the pointer.
xdotool mousemove --sync $((X + record_x)) $((Y + record_y))
record_button_lit() {
    import -window root -crop "1x7+$((X + record_x - 10))+$((Y + record_y - 3))" +repage \
        "$work/record.png"
    border=$(count_colour "$work/record.png" 1x7+0+0 "rgb(183,134,32)")
    [ "$border" -eq 7 ]
}
wait_until 10 "the Record button lit by the pointer" record_button_lit ||
    fail "the Record button did not light up under the pointer ($border of 7 pixels of its left border)"
xdotool click 1
# A deadline, not a pause: Qt's own file dialog lists the folder and builds its views before it
# shows, which under the sanitizers on a busy machine has taken over 10 s.
type_into_window "Record Measurements" 30 "$log" >/dev/null ||
    fail "clicking Record... at ($((X + record_x)), $((Y + record_y))) in the window at $last_geometry opened no \"Record Measurements\" dialog in 30 s"
wait_for_file "$log" 10 || fail "no log file after the dialog"
pass "Record... asked for a file and started the log"

# Data rows: the lines after the "#" head, less the header row (none until it is written).
data_rows() {
    local lines
    lines=$(grep -vc '^#' "$log" || true)
    echo $((lines > 1 ? lines - 1 : 0))
}
# A few refreshes go in as rows before Stop, so that a log that stops growing says something.
three_rows() { [ "$(data_rows)" -ge 3 ]; }
wait_until 15 "three rows in the measurement log" three_rows ||
    fail "the log has only $(data_rows) rows after 15 s of recording"
click_at $((X + record_x)) $((Y + record_y))
# Stopped: a row count that no longer grows over two more refreshes, once the click has had
# two refreshes' time to land.
wait_for_cycles $(($(count_output '^"[0-9]+ ms"$') + 2)) 10 || fail "no refreshes after Stop"
rows_then=$(data_rows)
wait_for_cycles $(($(count_output '^"[0-9]+ ms"$') + 2)) 10 || fail "no more refreshes"
[ "$(data_rows)" -eq "$rows_then" ] || fail "the log still grows after Stop"
pass "Stop ended the log after $rows_then rows"

head -n 1 "$log" | grep -q '^# ' || fail "the log does not start with '#' lines: $(head -n 1 "$log")"
header=$(grep -v '^#' "$log" | head -n 1 || true)
[[ $header == local_time,seconds,* ]] || fail "no header row: $header"
columns=$(awk -F, '{ print NF }' <<<"$header")
[ "$columns" -eq 43 ] || fail "the header row has $columns columns"
grep -v '^#' "$log" | tail -n +2 | awk -F, '
    NF != 43 { print "a row of " NF " cells: " $0; bad = 1 }
    NR > 1 && $2 + 0 <= last { print "seconds do not increase: " last " then " $2; bad = 1 }
    { last = $2 + 0; rows++ }
    END {
        if (rows < 2) { print "only " rows + 0 " rows"; bad = 1 }
        exit bad
    }' >"$work/rows.txt" || fail "$(cat "$work/rows.txt")"
pass "the log has its head, the header row and $(($(grep -vc "^#" "$log") - 1)) rows of 43 cells with increasing seconds"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the main window ends the program with status 0"
echo "$checks passed, 0 failed"
