#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds Larkvane and runs it on its built-in emulated instrument.
# Arguments go to the launcher (see: scripts/demo.sh --help), e.g. --offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target larkvane larkvane-demo
exec "$build/emulator/demo/larkvane-demo" --binary "$build/src/larkvane" "$@"
