#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The Python client for lab scripts (docs/examples/larkvane_client.py) against the headless
# SCPI server on the emulated instrument (client_check.py drives it). One scenario per run:
#   volts      identity, the header's numbers, both channels' volts and time axis against the
#              CSV export of the same answers (the program's own code, csvfromanswers), the
#              generator's commands as sent and read back, PyVISA's query_binary_values form
#   unplugged  InstrumentGone from every query while the instrument is unplugged, served again
#              after the replug
# Extra argument from ctest: the csvfromanswers helper.
. "$(dirname "$0")/lib.sh"

scenario=${1:?scenario}
csvfromanswers=${2:?the csvfromanswers helper}
# -B: importing the client leaves no compiled copy in the source tree.
check="/usr/bin/python3 -B $(dirname "$0")/client_check.py"
identity='Tormesk,TOS-2102,TOS2102A2304117,V1.3.2'
unset DISPLAY WAYLAND_DISPLAY

/usr/bin/python3 -c 'import pyvisa, pyvisa_py, numpy' 2>/dev/null ||
    fail "PyVISA with its pure-Python backend, or numpy, is missing"
[ -x "$csvfromanswers" ] || fail "no csvfromanswers helper at $csvfromanswers"

# The port from the server's line, waiting up to $1 seconds.
server_port() {
    wait_for_output '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' "$1" || return 1
    grep -oE '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' "$work/larkvane.err" |
        head -n 1 | sed 's/.*://'
}
# Whether the emulator's command log holds exactly the command $1 (after the time and the tab).
is_logged() {
    awk -v command="$1" 'substr($0, index($0, "\t") + 1) == command { found = 1 }
        END { exit !found }' "$work/commands.log" 2>/dev/null
}

case $scenario in
volts)
    QT_QPA_PLATFORM=no-such-platform start_demo --offscreen -- --headless --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    $check "$port" volts "$work" "$csvfromanswers" "$identity" || fail "the client's checks"
    pass "the client's volts are the CSV export's; the generator set; query_binary_values read"
    # What reached the instrument is exactly what the Generator page sends.
    for command in ':FUNC SQUARE' ':FUNCtion:AMPLitude 1.5' ':FUNCtion:FREQuency 2500' \
        ':FUNCtion:OFFSet 0.25' ':CHAN OFF' ':FUNC SINE' ':FUNCtion:FREQuency 1000' ':CHAN ON'; do
        wait_until 5 "\"$command\" in the emulator's command log" \
            is_logged "$command" ||
            fail "set_generator's \"$command\" did not reach the instrument as sent"
    done
    pass "set_generator's commands reached the instrument as the Generator page sends them"
    ;;
unplugged)
    QT_QPA_PLATFORM=no-such-platform start_demo --offscreen --unplug-after 4000 \
        --replug-after 9000 -- --headless --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    $check "$port" unplugged "$identity" || fail "the client through an unplug and a replug"
    pass "InstrumentGone while unplugged, served again after the replug"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $checks checks"
