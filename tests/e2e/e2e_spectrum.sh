#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The Spectrum window of the real program: Ctrl+Shift+F opens it beside the main window; its
# table (copied with Ctrl+C) holds the fundamental and THD of the emulated generator's 1 kHz
# sine (7 Vpp at 1.00V per division, 1.0ms per division: bins of 83.33 Hz).
# Tolerances: the fundamental within 0.1 bin (8.3 Hz) of 1 kHz; THD under -40 dB (the
# instrument's own noise and its rounding to 40 mV units set the floor near -50 dB).
. "$(dirname "$0")/lib.sh"

start_demo --setting ":FUNCtion:AMPLitude 7" --setting ":HORIzontal:SCALe 1.0ms"
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
window_geometry "$id"
width_before=$WIDTH height_before=$HEIGHT
wait_for_cycles 2 15 || fail "no live refresh"
! xdotool search --onlyvisible --name '^Spectrum$' >/dev/null 2>&1 ||
    fail "the Spectrum window is open at start"
pass "the Spectrum window is closed at start"

give_keyboard "$id" || fail "the main window did not take the keyboard"
xdotool key --clearmodifiers ctrl+shift+f
panel=$(wait_for_window Spectrum 10) || fail "Ctrl+Shift+F opened no Spectrum window"
window_geometry "$id"
[ "$WIDTH" = "$width_before" ] && [ "$HEIGHT" = "$height_before" ] ||
    fail "the main window changed size: ${width_before}x$height_before -> ${WIDTH}x$HEIGHT"
pass "Ctrl+Shift+F opened the Spectrum window; the main window kept its size"

# A few refreshes analysed, then the table copied with the keyboard in the window. The copy
# is tried until the table holds a fundamental (a slow machine may still be refreshing).
wait_for_cycles 4 15 || fail "no more refreshes"
row() { awk -F'\t' -v name="$1" '$1 == name' "$work/table.tsv"; }
give_keyboard "$panel" || fail "the Spectrum window did not take the keyboard"
: >"$work/table.tsv"
copied_fundamental() {
    xdotool key --clearmodifiers ctrl+c
    xclip -selection clipboard -o >"$work/table.tsv" 2>/dev/null || return 1
    row Fundamental | awk -F'\t' '{ exit !($2 ~ /Hz$/) }'
}
wait_until 15 "a fundamental in the table copied from the Spectrum window" copied_fundamental ||
    fail "no fundamental in the copied table: $(cat "$work/table.tsv")"
head -n 1 "$work/table.tsv" | grep -q $'^Figure\tCH1\tCH2' ||
    fail "no table heading on the clipboard: $(head -n 1 "$work/table.tsv")"
row Fundamental | awk -F'\t' '{
    split($2, f, " ")
    hz = f[2] == "kHz" ? f[1] * 1000 : f[2] == "Hz" ? f[1] : -1
    exit !(hz >= 991.7 && hz <= 1008.3)
}' || fail "CH1's fundamental is not 1 kHz within 8.3 Hz: $(row Fundamental)"
# THD may be an upper bound ("< -52.0 dB") when every harmonic is below the noise.
row "THD (dB)" | awk -F'\t' '{ sub(/^< /, "", $2); split($2, v, " "); exit !(v[2] == "dB" && v[1] < -40) }' ||
    fail "CH1's THD is not under -40 dB: $(row "THD (dB)")"
row "THD (%)" | awk -F'\t' '{ sub(/^< /, "", $2); split($2, v, " "); exit !(v[2] == "%" && v[1] < 1) }' ||
    fail "CH1's THD is not under 1 %: $(row "THD (%)")"
pass "the table holds the generator's figures: $(row Fundamental | cut -f 1,2), $(row "THD (dB)" | cut -f 1,2)"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the main window ends the program with status 0"
echo "$checks passed, 0 failed"
