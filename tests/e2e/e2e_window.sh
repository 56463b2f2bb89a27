#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The demo in a real X window: live screen, ScreenShot to the X clipboard, clean close.
. "$(dirname "$0")/lib.sh"

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
window_geometry "$id"
[ "$WIDTH" -eq 1600 ] || fail "window is $WIDTH pixels wide"
pass "window shown, 1600 wide (${WIDTH}x${HEIGHT})"

wait_for_cycles 3 15 || fail "no live refresh"
read_form_geometry
screen_region="${label_w}x${label_h}+$((X + label_x))+$((Y + label_y))"
# The picture is on the screen once all four colours are (the traces, the trigger state, the
# annotations).
counts="no screenshot"
live_screen_shown() {
    import -window root "$work/screen.png"
    counts=""
    local colour n shown=0
    for colour in "rgb(255,255,0)" "rgb(0,255,255)" "rgb(0,255,0)" "rgb(255,0,0)"; do
        n=$(count_colour "$work/screen.png" "$screen_region" "$colour")
        counts+="$colour: $n; "
        [ "$n" -gt 100 ] || shown=1
    done
    return $shown
}
wait_until 10 "the live screen's four colours" live_screen_shown ||
    fail "the live screen does not show all four colours (over 100 pixels each): $counts"
pass "the live screen shows both traces and the coloured annotations"
if [ -n "${LARKVANE_SCREENSHOT:-}" ]; then
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$LARKVANE_SCREENSHOT"
fi

click_at $((X + MISC_x)) $((Y + MISC_y))
sleep 0.3
click_at $((X + ScreenShot_x)) $((Y + ScreenShot_y))
clipboard_offers_png() {
    xclip -selection clipboard -t TARGETS -o >"$work/targets" 2>/dev/null &&
        grep -q '^image/png$' "$work/targets"
}
wait_until 10 "a PNG offered on the X clipboard" clipboard_offers_png ||
    fail "the clipboard offers no PNG: $(tr '\n' ' ' <"$work/targets" 2>/dev/null || echo nothing)"
xclip -selection clipboard -t image/png -o >"$work/clipboard.png"
size=$(identify -format '%wx%h' "$work/clipboard.png")
[ "$size" = 960x720 ] || fail "the clipboard image is $size"
n=$(count_colour "$work/clipboard.png" 960x600+0+60 "rgb(255,255,0)")
[ "$n" -gt 100 ] || fail "the clipboard image shows no CH1 trace"
pass "ScreenShot put a 960x720 screen image on the X clipboard"

"$xclosewindow" "$id"
wait_for_exit 10 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
pass "closing the window ends the program with status 0"
echo "$checks passed, 0 failed"
