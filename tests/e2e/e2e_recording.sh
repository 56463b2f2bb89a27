#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Recording every refresh with the real program. `--record FILE` records from the start; the
# program is killed (SIGKILL) at a random moment, ten times over: every file left behind opens
# with Python's standard sqlite3, passes SQLite's integrity check and holds only whole rows (and
# at least the refreshes of the first committed second). Then `--open` shows the last file in
# a window of its own, with no instrument, and ends with status 0 when closed.
. "$(dirname "$0")/lib.sh"

keep_refresh_interval 100

# Prints the number of refreshes in recording $1 when it is whole; fails otherwise.
check_recording() {
    python3 - "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
    sys.exit("integrity check failed")
rows = db.execute("SELECT r.ch1, r.ch2, h.answer FROM refreshes r "
                  "LEFT JOIN headers h ON h.id = r.header_id").fetchall()
for ch1, ch2, header in rows:
    if ch1 is None or ch2 is None or len(ch1) != 604 or len(ch2) != 604 or not header:
        sys.exit("a partial row")
print(len(rows))
PY
}

for run in 1 2 3 4 5 6 7 8 9 10; do
    file="$work/killed-$run.lvrec"
    start_demo -- --record "$file"
    # Past the first commit (one second of refreshes), then a random moment up to 2.5 s more:
    # the kill lands anywhere in a commit's cycle.
    wait_for_cycles 15 30 || fail "run $run: no 15 refreshes"
    pause=$((RANDOM % 2500))
    sleep "$((pause / 1000)).$(printf '%03d' $((pause % 1000)))"
    program=$(pgrep -P "$demo_pid" -x larkvane || true)
    [ -n "$program" ] || fail "run $run: the program's process is not found under the launcher"
    kill -KILL "$program"
    wait_for_exit 15 || fail "run $run: the launcher did not end after the kill"
    [ "$exit_status" -eq 137 ] || fail "run $run: exit status $exit_status, not 137 (SIGKILL)"
    refreshes=$(check_recording "$file") || fail "run $run: $file is damaged"
    [ "$refreshes" -ge 1 ] || fail "run $run: no refresh of the first second kept"
    cycles=$(count_output '^"[0-9]+ ms"$')
    [ "$refreshes" -le "$cycles" ] ||
        fail "run $run: $refreshes refreshes in the file, $cycles refreshes made"
    echo "run $run: killed $pause ms after the 15th refresh; $refreshes of $cycles refreshes kept"
done
pass "ten recordings killed at random moments each open whole, with their committed refreshes"

# The last one in a window of its own: no instrument, no USB.
"$larkvane" --open "$file" >"$work/viewer.out" 2>"$work/viewer.err" &
viewer=$!
background_pids+=("$viewer")
title="$(basename "$file") - Larkvane Recording"
id=$(wait_for_window "$title" 20) || fail "no window titled \"$title\""
"$xclosewindow" "$id"
status=0
wait "$viewer" || status=$?
[ "$status" -eq 0 ] || fail "the recording's window ended with status $status"
pass "--open shows a killed recording in a window of its own and ends with status 0"
echo "$checks passed, 0 failed"
