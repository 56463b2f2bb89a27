// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/statelevels.h"

#include <array>

namespace Measure {
namespace {

constexpr int kValues = 256; // -128..127
constexpr int kOffset = 128;

// The level of the half from `from` to `to` (sample values, inclusive, either order: `to` is
// the extreme), or the extreme where the half has no clear mode.
std::pair<int, bool> halfLevel(const std::array<int, kValues> &histogram, int from, int to)
{
    const int step = to >= from ? 1 : -1;
    int total = 0;
    int mode = to;
    int modeCount = -1;
    for (int v = from;; v += step) {
        const int n = histogram[std::size_t(v + kOffset)];
        total += n;
        // ">=": of equal counts the later one, nearer the extreme, wins.
        if (n > 0 && n >= modeCount) {
            mode = v;
            modeCount = n;
        }
        if (v == to)
            break;
    }
    if (total == 0)
        return {to, false};
    int window = 0;
    for (int v = mode - 1; v <= mode + 1; ++v) {
        const bool inHalf = step > 0 ? v >= from && v <= to : v <= from && v >= to;
        if (inHalf)
            window += histogram[std::size_t(v + kOffset)];
    }
    if (2 * window >= total)
        return {mode, true};
    return {to, false};
}

} // namespace

StateLevels histogramStateLevels(const signed char *samples, int count)
{
    std::array<int, kValues> histogram{};
    int lowest = 127;
    int highest = -128;
    for (int i = 0; i < count; ++i) {
        const int v = samples[i];
        ++histogram[std::size_t(v + kOffset)];
        if (v < lowest)
            lowest = v;
        if (v > highest)
            highest = v;
    }
    StateLevels levels;
    if (count <= 0)
        return levels;
    if (lowest == highest) {
        levels.top = levels.base = highest;
        return levels;
    }
    // The halves split at the middle of the range; a sample exactly at the middle belongs to
    // neither. The sum is even or odd: with an odd span the middle lies between two values.
    const int sum = lowest + highest;
    const int upperFrom = sum >= 0 ? sum / 2 + 1 : (sum - 1) / 2 + 1; // first value above
    const int lowerFrom = sum % 2 == 0 ? sum / 2 - 1 : upperFrom - 1; // first value below
    const auto [top, topIsMode] = halfLevel(histogram, upperFrom, highest);
    const auto [base, baseIsMode] = halfLevel(histogram, lowerFrom, lowest);
    levels.top = top;
    levels.base = base;
    levels.topIsMode = topIsMode;
    levels.baseIsMode = baseIsMode;
    return levels;
}

} // namespace Measure
