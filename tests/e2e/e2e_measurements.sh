#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The Measurements window of the real program: Ctrl+M in the main window opens it beside the
# main window, with the live values of the demo's signals (the generator's 1 kHz sine of
# 2 Vpp on CH1, the 1 kHz calibrator, 0 V to 2 V, on CH2); Ctrl+C in it copies the table.
. "$(dirname "$0")/lib.sh"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
window_geometry "$id"
width_before=$WIDTH height_before=$HEIGHT
wait_for_cycles 2 15 || fail "no live refresh"
! xdotool search --onlyvisible --name '^Measurements$' >/dev/null 2>&1 ||
    fail "the Measurements window is open at start"
pass "the Measurements window is closed at start"

give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+m
panel=$(wait_for_window Measurements 10) || fail "Ctrl+M opened no Measurements window"
window_geometry "$id"
[ "$WIDTH" = "$width_before" ] && [ "$HEIGHT" = "$height_before" ] ||
    fail "the main window changed size: ${width_before}x$height_before -> ${WIDTH}x$HEIGHT"
pass "Ctrl+M opened the Measurements window; the main window kept its size"

# Two refreshes measured, then the table copied with the keyboard in the panel.
wait_for_cycles 5 15 || fail "no more refreshes"
give_keyboard "$panel" || fail "the Measurements window did not take the keyboard"
xdotool key --clearmodifiers ctrl+c
# The X clipboard holds nothing until the program takes it for the table.
table_on_clipboard() {
    xclip -selection clipboard -o >"$work/table.tsv" 2>/dev/null &&
        head -n 1 "$work/table.tsv" | grep -q $'^Measurement\tCH1\tCH1 mean\t'
}
wait_until 10 "the table on the X clipboard" table_on_clipboard ||
    fail "no table heading on the clipboard: $(head -n 1 "$work/table.tsv" 2>/dev/null ||
        echo nothing)"
[ "$(wc -l <"$work/table.tsv")" -eq 19 ] || fail "not 18 rows: $(wc -l <"$work/table.tsv")"
row() { awk -F'\t' -v name="$1" '$1 == name' "$work/table.tsv"; }
# Within half a percent of hertz; columns: 2 CH1, 7 CH1 count, 8 CH2, 13 CH2 count.
near_1khz() {
    awk -F'\t' -v c="$1" '{
        split($c, f, " ")
        hz = f[2] == "kHz" ? f[1] * 1000 : f[2] == "Hz" ? f[1] : -1
        exit !(hz >= 995 && hz <= 1005)
    }'
}
row Frequency | near_1khz 8 || fail "CH2's frequency is not the calibrator's: $(row Frequency)"
row Frequency | near_1khz 2 || fail "CH1's frequency is not the generator's: $(row Frequency)"
row Peak-to-peak | awk -F'\t' '{ split($2, v, " "); exit !(v[2] == "V" && v[1] > 1.9 && v[1] < 2.2) }' ||
    fail "CH1's peak-to-peak is not 2 V: $(row Peak-to-peak)"
row Top | awk -F'\t' '{ split($8, v, " "); exit !(v[2] == "V" && v[1] > 1.95 && v[1] < 2.05) }' ||
    fail "CH2's top is not 2 V: $(row Top)"
row Mean | awk -F'\t' '{ exit !($7 >= 2 && $13 >= 2) }' ||
    fail "the statistics count no refreshes: $(row Mean)"
pass "the table holds the live values: $(row Frequency | cut -f 1,2,8)"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the main window ends the program with status 0"
echo "$checks passed, 0 failed"
