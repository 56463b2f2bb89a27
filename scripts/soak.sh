#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Soak: the real larkvane on the emulated instrument, live view for a while, in an X window
# under Xvfb. Two runs side by side:
#   - the plain binary, its resident memory sampled every 10 s;
#   - the same binary under valgrind's memcheck, for leaks.
# Both windows are then closed as a user would, so the leak check sees a normal exit.
# Usage: scripts/soak.sh [SECONDS]   (default 600)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-600}
out=${SOAK_OUT:-$build/soak}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
command -v valgrind >/dev/null || { echo "soak: valgrind is not installed" >&2; exit 1; }
"$root/scripts/build.sh" --target larkvane larkvane-demo xclosewindow >/dev/null
mkdir -p "$out"
rm -f "$out"/*

demo=$build/emulator/demo/larkvane-demo
larkvane=$build/src/larkvane
cat >"$out/larkvane-under-valgrind" <<WRAP
#!/bin/sh
exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --num-callers=30 --log-file="$out/memcheck.log" "$larkvane" "\$@"
WRAP
chmod +x "$out/larkvane-under-valgrind"

"$demo" --binary "$larkvane" >"$out/plain.out" 2>"$out/plain.err" &
plain_demo=$!
"$demo" --binary "$out/larkvane-under-valgrind" >"$out/valgrind.out" 2>"$out/valgrind.err" &
valgrind_demo=$!

# The plain run's larkvane process; under valgrind the other one has another name.
plain_pid=
for _ in $(seq 100); do
    plain_pid=$(pgrep -n -x larkvane || true)
    [ -n "$plain_pid" ] && break
    sleep 0.1
done
[ -n "$plain_pid" ] || { echo "soak: larkvane did not start" >&2; exit 1; }

echo "seconds rss_kb" >"$out/rss.txt"
start=$SECONDS
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$plain_pid/status")
    echo "$((SECONDS - start)) $rss" >>"$out/rss.txt"
    sleep 10
done
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$plain_pid/status")

for id in $(xdotool search --name '^Larkvane$'); do
    "$build/tests/e2e/xclosewindow" "$id" || true
done
plain_status=0
wait "$plain_demo" || plain_status=$?
valgrind_status=0
wait "$valgrind_demo" || valgrind_status=$?

first=$(awk 'NR==3 {print $2}' "$out/rss.txt")   # after the first 10 s of live view
last=$(tail -n 1 "$out/rss.txt" | awk '{print $2}')
cycles=$(grep -cE '^"[0-9]+ ms"$' "$out/plain.err" || true)
vg_cycles=$(grep -cE '^"[0-9]+ ms"$' "$out/valgrind.err" || true)
echo "soak: $seconds s of live view; plain run: $cycles refreshes, exit status $plain_status"
echo "soak: resident memory after 10 s: ${first} kB, at the end: ${last} kB," \
    "growth: $((last - first)) kB; peak: ${hwm} kB"
echo "soak: memcheck run: $vg_cycles refreshes, exit status $valgrind_status"
grep -E "definitely lost|indirectly lost|possibly lost|ERROR SUMMARY" "$out/memcheck.log" | sed 's/^==[0-9]*== /soak: memcheck: /'
# A lost block is the program's own when a frame of its call stack lies in larkvane itself.
own=$(awk -v bin="$larkvane" '
    / are (definitely|indirectly) lost in loss record / { inrec = 1; mine = 0; next }
    inrec && (index($0, bin) || /MainWindow::|drawScreenImage|readScreenHeader|numberArgument|main \(main.cpp/) { mine = 1 }
    inrec && /^==[0-9]+== $/ { own += mine; inrec = 0 }
    END { print own + 0 }' "$out/memcheck.log")
echo "soak: lost blocks allocated by the program's own code: $own"
echo "soak: details in $out"
