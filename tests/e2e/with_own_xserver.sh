#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Runs one command against an X server of its own: Xvfb picks a free display number itself
# (-displayfd) and holds it while it runs, so tests started side by side or one right after
# another never meet on the same display. The server is stopped, and awaited, afterwards.
# Usage: with_own_xserver.sh COMMAND [ARGUMENTS...]
# The screen is 1920x1080x24, or LARKVANE_XVFB_SCREEN (e.g. 1366x768x24).
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
stop_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 143' TERM INT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${LARKVANE_XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!

# Xvfb writes its display number once it accepts connections. A timeout on the read keeps
# a server that never comes up from hanging the test.
display=
if ! read -r -t 30 display <"$work/display" || [ -z "$display" ]; then
    echo "FAIL: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
unset XAUTHORITY

status=0
"$@" || status=$?
exit "$status"
