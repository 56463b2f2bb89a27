// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/levelcrossings.h"

#include <cmath>

namespace Measure {
namespace {

// The instant between samples i and i + 1 where the straight line through them has `level`.
double between(const signed char *samples, int i, double level)
{
    const double a = samples[i];
    const double b = samples[i + 1];
    return i + (level - a) / (b - a);
}

} // namespace

std::vector<Crossing> levelCrossings(const signed char *samples, int count, double level,
                                     double halfBand)
{
    std::vector<Crossing> crossings;
    const double below = level - halfBand;
    const double above = level + halfBand;
    int state = 0;    // -1 below the band, +1 above it, 0 not yet known
    int lastOut = -1; // the last sample on the other side of the band
    for (int i = 0; i < count; ++i) {
        const int v = samples[i];
        if (v > above) {
            if (state < 0) {
                // Back to the last sample at or below the level; the trace passed it next.
                int k = i;
                while (k > lastOut + 1 && samples[k - 1] > level)
                    --k;
                crossings.push_back({between(samples, k - 1, level), true});
            }
            state = 1;
            lastOut = i;
        } else if (v < below) {
            if (state > 0) {
                int k = i;
                while (k > lastOut + 1 && samples[k - 1] < level)
                    --k;
                crossings.push_back({between(samples, k - 1, level), false});
            }
            state = -1;
            lastOut = i;
        }
    }
    return crossings;
}

double edgeDuration(const signed char *samples, int count, const std::vector<Crossing> &crossings,
                    int index, double from, double to)
{
    const Crossing &crossing = crossings[std::size_t(index)];
    const int sign = crossing.rising ? 1 : -1;
    // The samples either side of the crossing instant, and the bounds of the search.
    const int before = int(std::floor(crossing.at));
    const int after = before + 1;
    const int first = index > 0 ? int(std::ceil(crossings[std::size_t(index) - 1].at)) : 0;
    const int last = std::size_t(index) + 1 < crossings.size()
                         ? int(std::floor(crossings[std::size_t(index) + 1].at))
                         : count - 1;
    // Back from the crossing while the trace is still beyond `from` in the edge's direction.
    int j = before;
    while (j >= first && sign * (samples[j] - from) > 0)
        --j;
    if (j < first || j + 1 >= count)
        return -1;
    const double start = between(samples, j, from);

    // On from the crossing while the trace is still short of `to`.
    int k = after;
    while (k <= last && k < count && sign * (samples[k] - to) < 0)
        ++k;
    if (k > last || k >= count || k < 1)
        return -1;
    const double end = between(samples, k - 1, to);
    return end - start;
}

} // namespace Measure
