#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Saving from the real window: Ctrl+S saves the screen image as PNG, the display's context
# menu exports both traces as CSV; each through the save dialog, a name typed into it.
. "$(dirname "$0")/lib.sh"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
window_geometry "$id"
read_form_geometry
wait_for_cycles 2 15 || fail "no live refresh"
mkdir "$work/out"

# The shortcut, with the keyboard on the main window.
give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+s
type_into_window "Save Screen Image" 10 "$work/out/screen" >/dev/null ||
    fail "Ctrl+S opened no save dialog"
wait_for_file "$work/out/screen.png" 10 || fail "no screen.png after the dialog: $(ls "$work/out")"
size=$(identify -format '%wx%h' "$work/out/screen.png")
[ "$size" = 960x720 ] || fail "the saved image is $size"
n=$(count_colour "$work/out/screen.png" 960x600+0+60 "rgb(255,255,0)")
[ "$n" -gt 100 ] || fail "the saved image shows no CH1 trace ($n yellow pixels)"
pass "Ctrl+S saved the live screen image as a 960x720 PNG, the extension added"

# The context menu of the screen display: its third entry, "Export Waveforms...".
xdotool mousemove --sync $((X + label_x + label_w / 2)) $((Y + label_y + label_h / 2)) click 3
wait_for_menus 1 10 || fail "the right click on the display opened no menu"
xdotool key Down Down Down Return
type_into_window "Export Waveforms" 10 "$work/out/traces.csv" >/dev/null ||
    fail "the context menu opened no export dialog"
wait_for_file "$work/out/traces.csv" 10 || fail "no traces.csv after the dialog: $(ls "$work/out")"
csv=$work/out/traces.csv
head -n 3 "$csv" | grep -qx '# instrument: "Tormesk,TOS-2102,[^"]*"' ||
    fail "no instrument line: $(head -n 3 "$csv")"
grep -qx '# time base: "500us" per division' "$csv" || fail "no time base line"
grep -qx 'index,time_div,time_s,ch1_raw,ch1_div,ch1_V,ch2_raw,ch2_div,ch2_V' "$csv" ||
    fail "no header row"
! grep -q $'\r' "$csv" || fail "CR in the file"
# 600 rows after the header row, each consistent with the instrument's power-on settings:
# 500 us and 1.00 V per division on both channels.
awk -F, '
    /^#/ || /^index/ { next }
    {
        rows++
        if (NF != 9 || $1 != rows - 1) bad++
        if ($2 + 0 != ($1 - 300) / 50) bad++
        if (($3 - $2 * 0.0005)^2 > 1e-18) bad++
        if ($5 + 0 != $4 / 25 || $6 + 0 != $4 / 25 || $8 + 0 != $7 / 25) bad++
        if ($4 != 0) moving++
    }
    END { exit !(rows == 600 && bad == 0 && moving > 100) }
' "$csv" || fail "the CSV rows do not hold the refresh: $(sed -n '20,24p' "$csv")"
pass "the context menu exported 600 rows of both traces as CSV"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
