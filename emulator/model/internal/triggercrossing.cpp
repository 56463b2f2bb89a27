// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "triggercrossing.h"

#include <cmath>

namespace emu {
namespace {

constexpr int kScanPoints = 1024;
constexpr int kRefineSteps = 40;

} // namespace

bool crossesLevel(double before, double after, double level, Slope slope)
{
    return slope == Slope::Rise ? before < level && after >= level
                                : before > level && after <= level;
}

std::optional<double> crossingPhase(const ChannelSignal &signal, double level, Slope slope)
{
    if (signal.periodSeconds() <= 0)
        return std::nullopt;
    double before = signal.atPhase(0);
    for (int i = 1; i <= kScanPoints; ++i) {
        const double phase = double(i) / kScanPoints;
        const double after = signal.atPhase(i == kScanPoints ? 0 : phase);
        if (crossesLevel(before, after, level, slope)) {
            // Narrow the step down by halving; an edge of a square wave converges on the
            // edge itself.
            double low = double(i - 1) / kScanPoints;
            double high = phase;
            for (int step = 0; step < kRefineSteps; ++step) {
                const double middle = (low + high) / 2;
                if (crossesLevel(signal.atPhase(low), signal.atPhase(middle), level, slope))
                    high = middle;
                else
                    low = middle;
            }
            return high >= 1 ? 0 : high;
        }
        before = after;
    }
    return std::nullopt;
}

std::optional<double> nextCrossing(const ChannelSignal &signal, double level, Slope slope,
                                   double fromSeconds)
{
    const std::optional<double> phase = crossingPhase(signal, level, slope);
    if (!phase)
        return std::nullopt;
    const double period = signal.periodSeconds();
    const double cycle = std::ceil(fromSeconds / period - *phase);
    return (cycle + *phase) * period;
}

} // namespace emu
