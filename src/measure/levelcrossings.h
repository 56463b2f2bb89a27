// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <vector>

// Where a trace crosses a reference level, with hysteresis, and the duration of its edges.
// Positions are in samples from the first sample (0) on, fractional where interpolated.
namespace Measure {

struct Crossing
{
    double at = 0; // the instant the trace passed `level`, interpolated linearly
    bool rising = false;
};

// The crossings of `level` with a hysteresis band of `halfBand` either side: a rising
// crossing counts once the trace, having been below level - halfBand, rises above
// level + halfBand (and a falling one the other way round), so noise about the level counts
// no crossing. Its instant is where the trace last passed `level` on the way, interpolated
// between the two samples either side. The first state is taken from the first sample outside
// the band, so the list starts with whatever edge comes first, and rising and falling
// crossings alternate.
std::vector<Crossing> levelCrossings(const signed char *samples, int count, double level,
                                     double halfBand);

// The duration of the edge that contains crossing `index` of `crossings`, from the instant
// the trace last passed `from` before it to the instant it first passed `to` after it (for a
// rising edge from = the 10 % level and to = the 90 % level, for a falling one the other way
// round), each interpolated. The search does not go past the neighbouring crossings: an edge
// that does not reach both levels there (cut by the screen's edge, or a pulse too short to
// settle) is incomplete and gives a negative number.
double edgeDuration(const signed char *samples, int count, const std::vector<Crossing> &crossings,
                    int index, double from, double to);

} // namespace Measure
