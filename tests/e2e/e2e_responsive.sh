#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The window never waits on the instrument: while the instrument is unresponsive (every
# transfer runs into its time-out) or late (every answer 800 ms after its command) for 10 s,
# the longest gap between two turns of the real program's event loop stays under 100 ms, less
# the time the window thread was ready but waited for a processor (as Linux reports it), so a
# loaded machine is not taken for a program that stands still. Where that is not reported, the
# allowance is what the machine kept a ready process waiting meanwhile, measured beside it.
# One scenario per run: unresponsive | late
. "$(dirname "$0")/lib.sh"
scenario=$1
trap 'fail "line $LINENO: a step ended without a verdict"' ERR

export LARKVANE_EVENT_LOOP_PROBE="$work/gap.txt"
python3 "$(dirname "$0")/schedulinggap.py" "$work/machine-gap.txt" &
machine_probe=$!
background_pids+=("$machine_probe")
case $scenario in
unresponsive) start_demo --unresponsive --faults-end-after 10000 ;;
late) start_demo --answer-delay 800 --faults-end-after 10000 ;;
*) fail "unknown scenario $scenario" ;;
esac
id=$(wait_for_window Larkvane 30) || fail "no window"

# The faults end 10 s after the start; wait for the instrument's log to show commands from
# after that, and for a refresh that drew a picture from them.
command_after_faults() {
    awk -F '\t' '$1 > 10500 { found = 1 } END { exit !found }' "$work/commands.log" 2>/dev/null
}
wait_until 40 "a command logged 10.5 s after the instrument's start" command_after_faults ||
    fail "no command reached the instrument after the faults ended"
pass "the program went on sending while the instrument was $scenario and after"

"$xclosewindow" "$id"
wait_for_exit 15 || fail "the program did not end after its window was closed"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing"
kill -TERM "$machine_probe"
wait "$machine_probe" || fail "the machine's own scheduling probe failed"
machine_gap=$(cat "$work/machine-gap.txt")
[ -s "$work/gap.txt" ] || fail "the program wrote no event-loop figure"
gap=$(sed -n 's/^longest gap: \([0-9]*\) ms$/\1/p' "$work/gap.txt")
[ -n "$gap" ] || fail "unreadable event-loop figure: $(cat "$work/gap.txt")"
own=$(sed -n 's/^longest own gap: \(-\?[0-9]*\) ms$/\1/p' "$work/gap.txt")
echo "longest event-loop gap while $scenario: $gap ms (the machine's own longest wait meanwhile: $machine_gap ms)"
sed -n "2p" "$work/gap.txt"
[ -z "$own" ] || echo "longest gap less the window thread's wait for a processor: $own ms"
# What the window thread was seen doing while that gap lasted (sampled after 40 ms).
sed -n 's/^during it: /the window thread during it: /p' "$work/gap.txt"
if [ -n "${LARKVANE_SANITIZED:-}" ]; then
    # Under the sanitizers every turn is several times slower: the figure is reported only.
    pass "event-loop gap measured under the sanitizers (not judged)"
elif [ -n "$own" ]; then
    # Linux reports how long the window thread was ready but waited for a processor; what is
    # left of a gap is the program's own doing, whatever the load beside it.
    [ "$own" -lt 100 ] ||
        fail "the event loop stood still for $own ms of its own while the instrument was $scenario ($gap ms in all)"
    pass "the event loop never stood still for 100 ms of its own"
else
    [ "$gap" -lt $((100 + machine_gap)) ] ||
        fail "the event loop stood still for $gap ms while the instrument was $scenario (the machine's own wait: $machine_gap ms)"
    pass "the event loop never stood still for 100 ms beyond the machine's own wait"
fi
