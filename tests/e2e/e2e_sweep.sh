#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# A frequency-response sweep of the real program without a window, on the emulated instrument
# whose CH2 sees the generator through a first-order low-pass at 1 kHz. One scenario per run:
#   headless  --headless --sweep to a CSV: status 0, 31 points, -3 dB at 1 kHz, progress on
#             stderr, the settings put back; no instrument: 255; a wrong --sweep: 2
#   unplug    the cable pulled mid-sweep and back: status 1, the reason on stderr, the CSV
#             marked incomplete, the settings put back after the replug
#   example   the README's PyVISA sweep over the SCPI server, cut from the README and run
. "$(dirname "$0")/lib.sh"

scenario=${1:?scenario}
readme="$(dirname "$0")/../../README.md"
unset DISPLAY WAYLAND_DISPLAY

logged() { grep -cF -- "$1" "$work/commands.log" 2>/dev/null || true; }
# The last command of the log that starts with $1 (after the time and the tab).
last_logged() { grep -P "\t\Q$1\E" "$work/commands.log" | tail -n 1 | cut -f 2-; }
# The CSV's rows (not its head, not its heading).
csv_rows() { grep -v '^#' "$1" | tail -n +2; }

# The point nearest 1 kHz: "frequency gain phase".
near_one_kilohertz() {
    csv_rows "$1" | awk -F, '{ d = ($1 > 1000 ? $1 / 1000 : 1000 / $1);
        if (best == "" || d < best) { best = d; line = $1 " " $4 " " $5 } } END { print line }'
}

case $scenario in
headless)
    QT_QPA_PLATFORM=no-such-platform start_demo --offscreen --ch2 lowpass:1000 -- \
        --headless --sweep 10:10k:10 --sweep-csv "$work/rc.csv"
    wait_for_exit 180 || fail "the sweep did not end within 180 s"
    [ "$exit_status" -eq 0 ] || fail "the sweep ended with $exit_status, not 0"
    [ -s "$work/rc.csv" ] || fail "no CSV"
    rows=$(csv_rows "$work/rc.csv" | wc -l)
    [ "$rows" -eq 31 ] || fail "$rows points in the CSV, not 31"
    grep -q '^# sweep: 10 Hz to 10000 Hz, 10 points per decade' "$work/rc.csv" ||
        fail "the CSV's head has no sweep settings"
    read -r f gain phase <<<"$(near_one_kilohertz "$work/rc.csv")"
    awk -v g="$gain" -v p="$phase" 'BEGIN { exit !(g > -3.31 && g < -2.71 && p > -48 && p < -42) }' ||
        fail "at $f Hz: $gain dB, $phase degrees; expected -3.01 dB, -45 degrees"
    pass "31 points, at $f Hz $gain dB and $phase degrees"
    grep -qE '^larkvane: point 31 of 31' "$work/larkvane.err" || fail "no progress on stderr"
    grep -q '^larkvane: settings put back' "$work/larkvane.err" || fail "no restore said"
    # The emulator starts with its generator on a 1 kHz sine, output on, time base 500us.
    [ "$(last_logged ':FUNCtion:FREQuency ')" = ":FUNCtion:FREQuency 1000" ] ||
        fail "the frequency was left at $(last_logged ':FUNCtion:FREQuency ')"
    [ "$(last_logged ':HORIzontal:SCALe ')" = ":HORIzontal:SCALe 500us" ] ||
        fail "the time base was left at $(last_logged ':HORIzontal:SCALe ')"
    pass "progress on stderr, frequency and time base put back"

    start_demo --offscreen --no-device -- --headless --sweep 10:10k:10 --sweep-csv "$work/none.csv"
    wait_for_exit 20 || fail "a sweep with no instrument did not end"
    [ "$exit_status" -eq 255 ] || fail "a sweep with no instrument ended with $exit_status"
    [ ! -e "$work/none.csv" ] || fail "a CSV was written without an instrument"
    pass "no instrument: 255, no file"

    start_demo --offscreen -- --headless --sweep 10:5:10 --sweep-csv "$work/wrong.csv"
    wait_for_exit 20 || fail "a wrong sweep did not end"
    [ "$exit_status" -eq 2 ] || fail "a wrong sweep ended with $exit_status, not 2"
    pass "a stop below the start: 2"
    ;;
unplug)
    # 301 points: far longer than the 3 s before the pull.
    QT_QPA_PLATFORM=no-such-platform start_demo --offscreen --ch2 lowpass:1000 \
        --unplug-after 3000 --replug-after 6000 -- \
        --headless --sweep 1:1M:50 --sweep-csv "$work/cut.csv"
    wait_for_exit 120 || fail "the sweep did not end within 120 s"
    [ "$exit_status" -eq 1 ] || fail "the sweep ended with $exit_status, not 1"
    grep -q 'the sweep could not complete: the instrument was unplugged' "$work/larkvane.err" ||
        fail "no reason on stderr"
    grep -q '^# incomplete: "the instrument was unplugged"' "$work/cut.csv" ||
        fail "the CSV does not say it is incomplete"
    grep -q '^larkvane: settings put back' "$work/larkvane.err" ||
        fail "the settings were not put back after the replug"
    [ "$(last_logged ':FUNCtion:FREQuency ')" = ":FUNCtion:FREQuency 1000" ] ||
        fail "the frequency was left at $(last_logged ':FUNCtion:FREQuency ')"
    pass "unplugged mid-sweep: 1, the reason said, the settings back after the replug"
    ;;
example)
    /usr/bin/python3 -c 'import pyvisa, pyvisa_py, numpy' 2>/dev/null ||
        fail "PyVISA with its pure-Python backend, or numpy, is missing"
    QT_QPA_PLATFORM=no-such-platform start_demo --offscreen --ch2 lowpass:1000 -- \
        --headless --scpi 0
    wait_for_output '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' 20 || fail "no server line"
    port=$(grep -oE '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' "$work/larkvane.err" |
        head -n 1 | sed 's/.*://')
    sed -n '/^<!-- sweep-example -->$/,/^<!-- \/sweep-example -->$/p' "$readme" |
        sed '1,2d;$d' | sed '$d' | sed "s/::5025::/::$port::/" >"$work/example.py"
    grep -q 'lstsq' "$work/example.py" || fail "the example was not found in the README"
    timeout 120 /usr/bin/python3 "$work/example.py" >"$work/example.out" 2>&1 ||
        { cat "$work/example.out" >&2; fail "the example failed"; }
    [ "$(wc -l <"$work/example.out")" -eq 31 ] || fail "the example printed $(wc -l <"$work/example.out") lines"
    line=$(grep -E '^ +1000\.0 Hz' "$work/example.out") || fail "no line at 1 kHz"
    awk '{ exit !($3 > -3.51 && $3 < -2.51 && $5 > -50 && $5 < -40) }' <<<"$line" ||
        fail "the example measured \"$line\"; expected -3 dB, -45 degrees"
    pass "the README's example measures \"$line\""
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "$checks checks passed"
