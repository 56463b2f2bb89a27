#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# No instrument: only the dark "No Scope" box appears; after OK the program ends with 255.
. "$(dirname "$0")/lib.sh"

start_demo --no-device
id=$(wait_for_window "No Scope" 15) || fail "no \"No Scope\" box"
pass "the \"No Scope\" box is shown"

window_geometry "$id"
dark="no screenshot:"
box_drawn_dark() {
    import -window root "$work/box.png"
    dark=$(count_colour "$work/box.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" "rgb(58,58,58)")
    [ "$dark" -gt $((WIDTH * HEIGHT / 4)) ]
}
wait_until 10 "the box drawn in the dark theme's grey" box_drawn_dark ||
    fail "the box is not drawn with the dark theme ($dark pixels of its grey)"
pass "the box has the dark theme"

# Nothing more comes: the box is drawn and waits for OK; half a second more for a main window
# that must not appear beside it.
sleep 0.5
if xdotool search --onlyvisible --name '^Larkvane$' >/dev/null 2>&1; then
    fail "the main window is shown as well"
fi
pass "the main window is not shown"

xdotool windowfocus --sync "$id" key Return
wait_for_exit 10 || fail "the program did not end after OK"
[ "$exit_status" -eq 255 ] || fail "exit status $exit_status, not 255"
pass "after OK the program ends with status 255"
echo "$checks passed, 0 failed"
