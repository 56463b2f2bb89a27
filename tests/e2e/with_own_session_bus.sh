#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Runs a command in a D-Bus session of its own, with a runtime folder of its own: the
# accessibility bus that the session starts puts its socket there, so tests side by side never
# meet on one accessibility bus.
# Usage: with_own_session_bus.sh COMMAND [ARGUMENTS...]
set -euo pipefail
runtime=$(mktemp -d "${TMPDIR:-/tmp}/larkvane-runtime.XXXXXX")
chmod 700 "$runtime"
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@" || status=$?
rm -rf "$runtime"
exit "$status"
