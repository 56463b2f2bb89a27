#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Configures and builds the project in build/ (or $LARKVANE_BUILD_DIR).
# Usage: scripts/build.sh [cmake --build arguments, e.g. --target larkvane]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_BUILD_DIR:-$root/build}
# shellcheck source-path=SCRIPTDIR source=compiler-cache.sh
. "$root/scripts/compiler-cache.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${compiler_cache_options[@]}"
fi
cmake --build "$build" "$@"
