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

# The MISC page is open once the ScreenShot button is drawn in place of what was there before.
# (MISC_x and ScreenShot_x with their y: set by read_form_geometry.)
# shellcheck disable=SC2154
shot_region="300x16+$((X + ScreenShot_x - 150))+$((Y + ScreenShot_y - 8))"
import -window root -crop "$shot_region" +repage "$work/before-misc.png"
# shellcheck disable=SC2154
click_at $((X + MISC_x)) $((Y + MISC_y))
misc_page_shown() {
    import -window root -crop "$shot_region" +repage "$work/misc.png"
    local status=0
    compare -metric AE "$work/before-misc.png" "$work/misc.png" null: 2>/dev/null || status=$?
    [ "$status" -eq 1 ]
}
wait_until 10 "the MISC page drawn where the ScreenShot button is" misc_page_shown ||
    fail "a click on MISC did not open its page"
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
