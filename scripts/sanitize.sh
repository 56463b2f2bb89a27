#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds the test suite with gcc's AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs it (packaging tests and benchmarks left out).
#
# Usage: scripts/sanitize.sh [more ctest arguments, e.g. -R tst_acquisition]
# The tests run side by side, LARKVANE_TEST_JOBS at once (default: three per processor, fewer
# than the release suite's four, as the sanitizers keep them busier; a whole run still keeps
# under one and a half processors busy); a -j among the arguments wins.
# Exit status: non-zero when the build fails or any test fails; a sanitizer finding ends its
# test with a failure (UndefinedBehaviorSanitizer does not recover).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_ASAN_BUILD_DIR:-$root/build-asan}
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
# shellcheck source-path=SCRIPTDIR source=compiler-cache.sh
. "$root/scripts/compiler-cache.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
    # Line tables only (-g1): a report still names every frame's file and line, with less to
    # compile and link than full debug information.
    CC=gcc CXX=g++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DLARKVANE_BUILD_TESTS=ON -DLARKVANE_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
        -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" "${compiler_cache_options[@]}"
fi
cmake --build "$build" -j "$(nproc)"

# umockdev's preload library comes before the sanitizer runtime in the window tests, which
# the runtime would otherwise refuse. (strict_string_checks stays off: libxkbcommon hands
# strndup a buffer without a terminating NUL, which is legal and would be reported.)
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Tests that measure the program's speed report their figures without judging them here.
export LARKVANE_SANITIZED=1

cd "$build"
jobs=${LARKVANE_TEST_JOBS:-$(($(nproc) * 3))}
ctest --output-on-failure -j "$jobs" -LE packaging "$@"
