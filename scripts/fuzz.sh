#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Builds a libFuzzer target with clang in build-fuzz/ and runs it.
#
# Usage: scripts/fuzz.sh [--smoke] [more libFuzzer options]
#   (default)  a long run of one target: one million executions
#   --smoke    a short run for CI: 20000 executions, at most 90 seconds, of fuzz_cycle, then
#              of fuzz_recording and of fuzz_reference_csv (only the one named by
#              LARKVANE_FUZZ_TARGET when it is set)
#
# fuzz/corpus holds the checked-in seeds and is only read. New inputs go to a scratch corpus
# outside the repository, kept between runs: $LARKVANE_FUZZ_WORK/corpus (default
# ${TMPDIR:-/tmp}/larkvane-fuzz), crash inputs to $LARKVANE_FUZZ_WORK/artifacts.
# Exit status: non-zero when the build fails or the fuzzer finds a crash, leak or time-out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LARKVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
# fuzz_cycle (the default), fuzz_scpi_lines (the SCPI server's line splitting) or
# fuzz_recording (a recording file from outside) or fuzz_reference_csv (a CSV loaded as a
# reference).
smoke=false
if [ "${1:-}" = "--smoke" ]; then
    shift
    smoke=true
fi
if [ -n "${LARKVANE_FUZZ_TARGET:-}" ]; then
    targets=("$LARKVANE_FUZZ_TARGET")
elif $smoke; then
    targets=(fuzz_cycle fuzz_recording fuzz_reference_csv)
else
    targets=(fuzz_cycle)
fi
for target in "${targets[@]}"; do
    case $target in
    fuzz_cycle | fuzz_scpi_lines | fuzz_recording | fuzz_reference_csv) ;;
    *) echo "fuzz: unknown target $target" >&2; exit 2 ;;
    esac
done
# shellcheck source-path=SCRIPTDIR source=compiler-cache.sh
. "$root/scripts/compiler-cache.sh"

run_options=(-runs=1000000)
if $smoke; then
    run_options=(-runs=20000 -max_total_time=90)
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    # Line tables only (-g1): a crash still names every frame's file and line.
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DLARKVANE_BUILD_FUZZ=ON -DLARKVANE_BUILD_TESTS=OFF -DLARKVANE_BUILD_BENCH=OFF \
        "${compiler_cache_options[@]}"
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Leaks inside the system's font and GLib libraries are theirs, not the cycle's.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

for target in "${targets[@]}"; do
    # A recording is a whole SQLite file: its seeds are a few pages of 512 bytes each.
    case $target in
    fuzz_cycle) seeds=$root/fuzz/corpus dict=(-dict="$root/fuzz/cycle.dict") max_len=4096 ;;
    fuzz_scpi_lines) seeds=$root/fuzz/corpus_scpi dict=() max_len=4096 ;;
    fuzz_recording) seeds=$root/fuzz/corpus_recording dict=() max_len=32768 ;;
    fuzz_reference_csv) seeds=$root/fuzz/corpus_reference_csv dict=() max_len=65536 ;;
    esac
    work=${LARKVANE_FUZZ_WORK:-${TMPDIR:-/tmp}/larkvane-fuzz}
    [ "$target" = fuzz_cycle ] || work=$work-$target
    mkdir -p "$work/corpus" "$work/artifacts"

    # The first corpus directory receives new inputs; the seeds are only read.
    status=0
    "$build/fuzz/$target" "${run_options[@]}" \
        -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$work/artifacts/" \
        "$@" "$work/corpus" "$seeds" || status=$?

    if [ "$status" -ne 0 ]; then
        echo "fuzz: $target failed with status $status; inputs in $work/artifacts/" >&2
        exit "$status"
    fi
    echo "fuzz: $target: no findings; corpus in $work/corpus"
done
