#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The display beyond the main window and the pace of the refresh, on the real binary: F11 and
# Esc, the refresh rate from the display's menu, Space to pause and resume, the rate kept for
# the next start, --reset-settings, and a damaged settings file.
. "$(dirname "$0")/lib.sh"

refreshes() {
    grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" || true
}
# Refreshes the instrument sees in $1 seconds. At 100 ms that is 30 in 3 s; a loaded machine
# stretches refreshes past 100 ms (a refresh never starts while one runs), so 100 ms counts
# from 20 in 3 s up, still well above what 200 ms gives (at most 16).
refreshes_in() {
    local before
    before=$(refreshes)
    sleep "$1"
    echo $(($(refreshes) - before))
}
close_and_wait() {
    "$xclosewindow" "$1"
    wait_for_exit 10 || fail "the program did not end after its window was closed"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
}

start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear"
wait_for_cycles 2 15 || fail "no live refresh"
window_geometry "$id"
read_form_geometry
label_cx=$((X + label_x + label_w / 2))
label_cy=$((Y + label_y + label_h / 2))

# F11: the picture alone on the whole screen, 4:3 between black bars.
click_at "$label_cx" "$label_cy"
xdotool key F11
full=$(wait_for_window "Larkvane Full Screen" 10) || fail "F11 showed no full-screen display"
full_size() {
    window_geometry "$full"
    [ "${WIDTH}x${HEIGHT}" = 1920x1080 ]
}
wait_until 10 "a 1920x1080 full-screen display" full_size ||
    fail "the full-screen display is ${WIDTH}x${HEIGHT}"
# The picture is on the screen once its CH1 trace is.
trace_shown() {
    import -window root "$work/full.png"
    n=$(count_colour "$work/full.png" 1440x1080+240+0 "rgb(255,255,0)")
    [ "$n" -gt 200 ]
}
wait_until 10 "the CH1 trace on the full-screen picture" trace_shown ||
    fail "the full-screen picture shows only $n pixels of the CH1 trace"
n=$(count_colour "$work/full.png" 235x1080+0+0 "rgb(0,0,0)")
[ "$n" -eq $((235 * 1080)) ] || fail "the bar left of the picture is not all black ($n pixels)"
n=$(count_colour "$work/full.png" 1440x1080+240+0 "rgb(255,255,0)")
[ "$n" -gt 200 ] || fail "the full-screen picture shows only $n pixels of the CH1 trace"
pass "F11 fills the 1920x1080 screen with the picture, 1440x1080 between black bars"

xdotool key Escape
wait_for_window_gone 10 "Larkvane Full Screen" || fail "Esc did not leave full screen"
pass "Esc leaves full screen"

# The rate from the display's menu: the fourth entry opens the rates, the fourth rate is 100 ms.
xdotool mousemove --sync "$label_cx" "$label_cy" click 3
wait_for_menus 1 10 || fail "the right click on the display opened no menu"
xdotool key Down Down Down Down Right
wait_for_menus 2 10 || fail "Right on the menu's fourth entry opened no submenu of rates"
xdotool key Down Down Down Return
wait_for_menus 0 10 || fail "Return on the fourth rate left a menu open"
# The new pace from the next refreshes on (three come in 0.3 s at 100 ms, 3 s at 1 s).
refreshes_at_least() { [ "$(refreshes)" -ge "$1" ]; }
wait_until 10 "three more refreshes" refreshes_at_least $(($(refreshes) + 3)) ||
    fail "no refreshes after the rate was chosen"
n=$(refreshes_in 3)
[ "$n" -ge 20 ] && [ "$n" -le 33 ] || fail "at 100 ms the instrument saw $n refreshes in 3 s"
pass "100 ms chosen from the display's menu: $n refreshes in 3 s"

# Space on the clicked display: nothing is sent, the picture is marked; Space again resumes.
# The pause has come once the picture carries its mark (the demo writes its command log every
# 50 ms, sooner than the mark is grabbed and counted): from then on nothing may be sent.
click_at "$label_cx" "$label_cy"
xdotool key space
marked="no screenshot of"
paused_mark_shown() {
    import -window root "$work/paused.png"
    marked=$(count_colour "$work/paused.png" \
        "${label_w}x${label_h}+$((X + label_x))+$((Y + label_y))" "rgb(183,134,32)")
    [ "$marked" -gt 1000 ]
}
wait_until 10 "the paused mark on the picture" paused_mark_shown ||
    fail "the paused picture is not marked ($marked amber pixels)"
n=$(refreshes_in 2)
[ "$n" -eq 0 ] || fail "$n refreshes while paused"
paused_mark_shown || fail "the mark went while paused ($marked amber pixels)"
pass "Space pauses: the picture marked, nothing sent for 2 s"
# Resumed once a refresh reaches the instrument again; the pace from there on.
xdotool key space
wait_until 10 "a refresh after Space again" refreshes_at_least $(($(refreshes) + 1)) ||
    fail "Space again sent no refresh"
n=$(refreshes_in 2)
# (100 ms gives 20 in 2 s, fewer on a loaded machine; 200 ms at most 11.)
[ "$n" -ge 14 ] || fail "after Space again only $n refreshes in 2 s"
pass "Space again resumes at 100 ms ($n refreshes in 2 s)"
close_and_wait "$id"

# The next start keeps the rate (not the pause).
start_demo
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear again"
wait_for_cycles 2 15 || fail "no live refresh after the restart"
n=$(refreshes_in 3)
[ "$n" -ge 20 ] && [ "$n" -le 33 ] || fail "after a restart $n refreshes in 3 s"
pass "a restart keeps 100 ms ($n refreshes in 3 s)"
close_and_wait "$id"

# --reset-settings: back to once a second.
start_demo -- --reset-settings
id=$(wait_for_window Larkvane 15) || fail "the main window did not appear with --reset-settings"
wait_for_cycles 2 15 || fail "no live refresh with --reset-settings"
n=$(refreshes_in 3)
[ "$n" -ge 2 ] && [ "$n" -le 4 ] || fail "with --reset-settings $n refreshes in 3 s"
pass "--reset-settings starts at 1 s ($n refreshes in 3 s)"
close_and_wait "$id"

# A damaged settings file: one warning line, the window as on a first start.
printf '[display]\nrefreshInterval=100\n[MainWin' >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
start_demo
id=$(wait_for_window Larkvane 15) || fail "no window with a damaged settings file"
wait_for_cycles 2 15 || fail "no live refresh with a damaged settings file"
warnings=$(count_output 'ignoring the settings file')
[ "$warnings" -eq 1 ] || fail "$warnings warnings about the damaged settings file"
grep -q "^larkvane: ignoring the settings file $XDG_CONFIG_HOME/Tormesk/Larkvane.conf: it is damaged\$" \
    "$work/larkvane.err" || fail "the warning does not name the file: $(grep settings "$work/larkvane.err")"
n=$(refreshes_in 3)
[ "$n" -ge 2 ] && [ "$n" -le 4 ] || fail "with a damaged file $n refreshes in 3 s"
pass "a damaged settings file: one warning line, the first start's rate"
close_and_wait "$id"
echo "$checks passed, 0 failed"
