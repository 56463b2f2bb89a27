#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The Spectrum window's CPU share at the 100 ms refresh rate, paired in one run of the real
# larkvane on the emulated instrument: SECONDS of live view with every analysis window closed,
# then SECONDS with the Spectrum window open showing CH1, CH2 and the math channel (CH1-CH2),
# then SECONDS closed again. Prints each phase's CPU time (user + system) as a share of one
# core and the refreshes the instrument counted. Needs an X display (run it under xvfb-run or
# tests/e2e/with_own_xserver.sh) and a built tree.
# Usage: bench/process/spectrum_cpu.sh [SECONDS]   (default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
seconds=${1:-20}
work=$(mktemp -d)
trap 'kill "$demo_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Tormesk"
# Kept: the 100 ms rate, and the Spectrum window's traces with the math channel on.
cat >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf" <<CONF
[display]
refreshInterval=100

[spectrumWindow]
showCh1=true
showCh2=true
showMath=true

[mathChannel]
operation=difference
CONF

"$build/emulator/demo/larkvane-demo" --binary "$build/src/larkvane" \
    --log "$work/commands.log" 2>/dev/null &
demo_pid=$!
deadline=$((SECONDS + 30))
until main=$(xdotool search --onlyvisible --name '^Larkvane$' 2>/dev/null | head -n 1) &&
    [ -n "$main" ]; do
    [ $SECONDS -le $deadline ] || { echo "no window" >&2; exit 1; }
    sleep 0.2
done
sleep 2
pid=$(pgrep -n -x -P "$demo_pid" larkvane)
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
refreshes() { grep -c $'\t:DATa:WAVe:SCReen:HEAD?$' "$work/commands.log" 2>/dev/null || true; }
phase() {
    local before after first
    first=$(refreshes)
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    awk -v name="$1" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
        -v r=$(($(refreshes) - first)) \
        'BEGIN { printf "%s: %.2f %% of a core (%d ms CPU in %d s), %d refreshes\n", name, 100 * t / hz / s, 1000 * t / hz, s, r }'
}
phase "windows closed"
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --clearmodifiers ctrl+shift+f
until xdotool search --onlyvisible --name '^Spectrum$' >/dev/null 2>&1; do sleep 0.1; done
sleep 1
phase "Spectrum open (CH1, CH2, CH1-CH2)"
spectrum=$(xdotool search --onlyvisible --name '^Spectrum$' | head -n 1)
xdotool windowclose "$spectrum" 2>/dev/null || xdotool key --window "$spectrum" Escape
sleep 1
phase "closed again"
