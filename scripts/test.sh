#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds everything and runs the test suite.
# The tests run side by side: most of their time is spent waiting for the instrument's
# answers or the next refresh, and each has its own emulated instrument, settings folder and
# X server. They leave the processors mostly idle (a whole run keeps about 0.6 of one busy), so
# LARKVANE_TEST_JOBS, how many run at once, defaults to four per processor, at least 8; a -j
# among the arguments wins.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build"
jobs=${LARKVANE_TEST_JOBS:-$(($(nproc) * 4 > 8 ? $(nproc) * 4 : 8))}
ctest --output-on-failure -j "$jobs" "$@"
