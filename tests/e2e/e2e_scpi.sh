#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The SCPI socket server of the real program on the emulated instrument, driven by a real
# network client (PyVISA's pure-Python backend, plain sockets for raw bytes). Each run takes
# --scpi 0 and reads the port from the program's "SCPI server on" line, so tests side by side
# never meet on a port. One scenario per run:
#   protocol  *IDN?, a time base reaching the instrument exactly, both waveforms by length
#   load      8 clients x 500 queries while the panel refreshes every 100 ms
#   limits    a table of bad inputs and limits; a port already taken
#   replug    unplug and replug with a client connected (replug_headless: the same headless)
#   headless  --headless end to end, ended by SIGTERM; no instrument; port taken
#   network   a server on all addresses: the warning, a client outside the admitted networks
#             closed at once, the same client admitted by --scpi-allow
. "$(dirname "$0")/lib.sh"

scenario=${1:?scenario}
client="/usr/bin/python3 $(dirname "$0")/scpi_client.py"
identity='Tormesk,TOS-2102,TOS2102A2304117,V1.3.2'

/usr/bin/python3 -c 'import pyvisa, pyvisa_py' 2>/dev/null ||
    fail "PyVISA with its pure-Python backend is missing (python3-pyvisa, python3-pyvisa-py)"

# The port from the server's line, waiting up to $1 seconds.
server_port() {
    wait_for_output '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' "$1" || return 1
    grep -oE '^larkvane: SCPI server on 127\.0\.0\.1:[0-9]+$' "$work/larkvane.err" |
        head -n 1 | sed 's/.*://'
}
# The larkvane process this test's launcher started (never another test's, run beside it).
our_larkvane() {
    local parent=$1 child
    for child in $(pgrep -P "$parent" || true); do
        if tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null | grep -q "^$larkvane "; then
            echo "$child"
            return 0
        fi
        our_larkvane "$child" && return 0
    done
    return 1
}
logged() { grep -cF -- "$1" "$work/commands.log" 2>/dev/null || true; }
# Waits up to $2 seconds for the command log to hold $1 at least once.
is_logged() { [ "$(logged "$1")" -ge 1 ]; }
wait_for_logged() {
    wait_until "$2" "\"$1\" in the emulator's command log" is_logged "$1"
}

case $scenario in
protocol)
    start_demo -- --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    [ "$(grep -c '^larkvane: warning' "$work/larkvane.err")" -eq 0 ] ||
        fail "a warning for a server on loopback"
    $client "$port" protocol "$identity" || fail "the protocol through PyVISA"
    wait_for_logged $'\t:HORIzontal:SCALe 2.0ms' 5 ||
        fail "the time base from PyVISA did not reach the instrument as sent"
    pass "the time base reached the instrument exactly as sent"
    ;;
load)
    mkdir -p "$XDG_CONFIG_HOME/Tormesk"
    printf '[display]\nrefreshInterval=100\n' >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
    start_demo -- --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    wait_for_cycles 2 15 || fail "no refresh before the clients"
    before=$(count_output '^"[0-9]+ ms"$')
    $client "$port" load 8 500 || fail "8 clients x 500 queries"
    after=$(count_output '^"[0-9]+ ms"$')
    [ "$after" -gt $((before + 2)) ] || fail "refreshes stopped while the clients ran ($before -> $after)"
    # Every refresh's four queries stay together in the instrument's log: no client's command
    # came between them.
    awk -F'\t' '
        $2 == ":DATa:WAVe:SCReen:HEAD?" { if (step != 0) bad++; step = 1; next }
        step == 1 && $2 == ":HORIzontal:OFFset?" { step = 2; next }
        step == 2 && $2 == ":DATA:WAVE:SCREen:CH1?" { step = 3; next }
        step == 3 { if ($2 != ":DATA:WAVE:SCREen:CH2?") bad++; step = 0; refreshes++; next }
        step != 0 { bad++; step = 0 }
        END { if (bad > 0 || refreshes < 3) { print bad + 0, refreshes + 0; exit 1 } }
    ' "$work/commands.log" || fail "a refresh was split by another command, or too few ran"
    pass "$((after - before)) refreshes ran during the load, none split"
    ;;
limits)
    start_demo -- --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    $client "$port" limits "$identity" || fail "the bad inputs and limits"
    wait_for_logged '\x00\xff\xfe?' 5 || fail "NUL and binary bytes did not reach the instrument as bytes"
    pass "NUL and binary bytes reached the instrument as they came"
    grep -qE '^larkvane: SCPI client 127\.0\.0\.1:[0-9]+ closed: a line longer than 65536 bytes$' \
        "$work/larkvane.err" || fail "no stderr line naming the client of the long line"
    grep -qE '^larkvane: SCPI client 127\.0\.0\.1:[0-9]+ refused: 16 clients already connected$' \
        "$work/larkvane.err" || fail "no stderr line naming the 17th client"
    pass "each rejection has its stderr line naming the client"
    # A second program on the same port: one line, and its window runs on without a server.
    second="$work/second"
    mkdir -p "$second"
    "$demo" --binary "$larkvane" --log "$second/commands.log" -- --scpi "$port" \
        >"$second/out" 2>"$second/err" &
    second_pid=$!
    wait_until 20 "the second program's 'cannot listen' line" \
        grep -qE "^larkvane: cannot listen on 127\.0\.0\.1:$port: .+" "$second/err" ||
        { kill "$second_pid"; fail "no 'cannot listen' line"; }
    second_refreshed() { [ "$(grep -cE '^"[0-9]+ ms"$' "$second/err")" -ge 2 ]; }
    wait_until 20 "two refreshes of the second program's window" second_refreshed ||
        { kill "$second_pid"; fail "the window did not run on"; }
    kill "$second_pid"
    wait "$second_pid" 2>/dev/null || true
    pass "port taken: one 'cannot listen' line, the window runs on"
    ;;
replug | replug_headless)
    if [ "$scenario" = replug ]; then
        start_demo --unplug-after 6000 --replug-after 10000 -- --scpi 0
    else
        unset DISPLAY WAYLAND_DISPLAY
        start_demo --offscreen --unplug-after 4000 --replug-after 8000 -- --headless --scpi 0
    fi
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    $client "$port" replug "$identity" || fail "unplug and replug with a client connected"
    pass "the client stayed connected through the unplug and was served after the replug"
    ;;
headless)
    unset DISPLAY WAYLAND_DISPLAY
    # No platform plugin: one that does not exist would end any program that loads one.
    QT_QPA_PLATFORM=no-such-platform start_demo -- --headless --scpi 0
    port=$(server_port 20) || fail "no 'SCPI server on' line"
    [ "$(head -n 1 "$work/larkvane.out")" = "$identity" ] || fail "the identity is not on stdout"
    pass "headless: identity on stdout, the server listening"
    [ "$($client "$port" ask '*IDN?')" = "b'$identity'" ] || fail "headless: *IDN? not served"
    $client "$port" protocol "$identity" || fail "headless: the protocol through PyVISA"
    [ "$(logged ':DATa:WAVe:SCReen:HEAD?')" -eq 0 ] || fail "headless: a refresh ran"
    pass "headless: served, with no refresh"
    pid=$(our_larkvane "$demo_pid") || fail "no larkvane process"
    kill -TERM "$pid"
    wait_for_exit 10 || fail "headless did not end on SIGTERM"
    [ "$exit_status" -eq 0 ] || fail "headless ended with $exit_status on SIGTERM, not 0"
    pass "headless ends with 0 on SIGTERM"

    start_demo --offscreen --no-device -- --headless --scpi 0
    wait_for_exit 20 || fail "headless with no instrument did not end"
    [ "$exit_status" -eq 255 ] || fail "headless with no instrument ended with $exit_status"
    grep -q '^larkvane: no instrument' "$work/larkvane.err" || fail "no stderr line for no instrument"
    pass "headless with no instrument: 255 and a stderr line"

    # A port another program holds: it says which once it listens.
    /usr/bin/python3 -c "
import socket, time
s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen()
open('$work/holder.tmp', 'w').write(str(s.getsockname()[1]))
__import__('os').rename('$work/holder.tmp', '$work/holder.port')
time.sleep(60)" &
    holder_pid=$!
    wait_for_file "$work/holder.port" 10 || fail "the port holder did not start"
    holder=$(cat "$work/holder.port")
    start_demo --offscreen -- --headless --scpi "$holder"
    wait_for_exit 20 || { kill $holder_pid; fail "headless on a taken port did not end"; }
    kill $holder_pid
    [ "$exit_status" -eq 1 ] || fail "headless on a taken port ended with $exit_status, not 1"
    grep -qE "^larkvane: cannot listen on 127\.0\.0\.1:$holder: .+" "$work/larkvane.err" ||
        fail "no 'cannot listen' line"
    pass "headless on a taken port: 1 and a 'cannot listen' line"
    ;;
network)
    # This machine's own address other than loopback, if it has one.
    own=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9]+(\.[0-9]+){3}$' | grep -v '^127\.' | head -n 1 || true)
    [ -n "$own" ] || { echo "SKIP: no address other than loopback on this machine"; exit 0; }
    # Connects from $own to $own:$1; prints "closed" when the server closes at once, else the
    # answer to *IDN?.
    ask_from_own() {
        /usr/bin/python3 - "$own" "$1" <<'PY'
import socket, sys
own, port = sys.argv[1], int(sys.argv[2])
sock = socket.create_connection((own, port), timeout=20, source_address=(own, 0))
try:
    sock.sendall(b"*IDN?\n")
    data = b""
    while b"\n" not in data:
        chunk = sock.recv(4096)
        if not chunk:
            print("closed")
            sys.exit(0)
        data += chunk
    print(data.split(b"\n")[0].decode())
except (ConnectionResetError, BrokenPipeError):
    print("closed")
PY
    }
    unset DISPLAY WAYLAND_DISPLAY
    start_demo --offscreen -- --headless --scpi 0 --scpi-listen 0.0.0.0
    wait_for_output '^larkvane: SCPI server on 0\.0\.0\.0:[0-9]+$' 20 || fail "no 'SCPI server on' line"
    port=$(grep -oE '^larkvane: SCPI server on 0\.0\.0\.0:[0-9]+$' "$work/larkvane.err" | sed 's/.*://')
    grep -qE "^larkvane: warning: .*anyone who can reach port $port can change the instrument's settings and its generator's output$" \
        "$work/larkvane.err" || fail "no warning for a server on all addresses"
    pass "on all addresses: one warning line"
    [ "$($client "$port" ask '*IDN?')" = "b'$identity'" ] || fail "loopback not admitted"
    [ "$(ask_from_own "$port")" = closed ] || fail "a client from $own was served without --scpi-allow"
    grep -qE "^larkvane: SCPI client $own:[0-9]+ refused: not in an admitted network$" \
        "$work/larkvane.err" || fail "no stderr line naming the refused client"
    pass "loopback admitted; $own refused with a line naming it"
    pid=$(our_larkvane "$demo_pid") || fail "no larkvane process"
    kill -TERM "$pid"
    wait_for_exit 10 || fail "headless did not end on SIGTERM"

    start_demo --offscreen -- --headless --scpi 0 --scpi-listen 0.0.0.0 --scpi-allow "$own/32"
    wait_for_output '^larkvane: SCPI server on 0\.0\.0\.0:[0-9]+$' 20 || fail "no 'SCPI server on' line"
    port=$(grep -oE '^larkvane: SCPI server on 0\.0\.0\.0:[0-9]+$' "$work/larkvane.err" | sed 's/.*://')
    [ "$(ask_from_own "$port")" = "$identity" ] || fail "a client from $own was not admitted with --scpi-allow $own/32"
    pass "--scpi-allow admits the network"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $checks checks"
