# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# shellcheck shell=bash
# Sourced by the build scripts: when ccache is installed, compiles go through it, so a
# second build of the same sources (another build folder, a fresh clone in another place)
# takes the objects from the cache. Sets compiler_cache_options, the CMake options that name
# it (empty without ccache, and the build is as before).
# Paths are taken relative to the clone ($root), and the folder a compile runs in is left out
# of the hash, so clones in different places share the cache (the debug information then
# names the folder of the first build).
# shellcheck disable=SC2034 # read by the script that sources this one
compiler_cache_options=()
if command -v ccache >/dev/null 2>&1 && [ "${LARKVANE_CCACHE:-1}" != 0 ]; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
    # shellcheck disable=SC2034
    compiler_cache_options=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
