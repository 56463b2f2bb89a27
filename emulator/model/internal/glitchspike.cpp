// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "glitchspike.h"

#include "triggercrossing.h"

#include <algorithm>

namespace emu {
namespace {

constexpr int kFirstPlace = 2 * kSamplesPerDivision;
constexpr int kPlaces = kTraceSamples - 2 * kFirstPlace - kGlitchSamples + 1;
// Co-prime with kPlaces, so that successive glitches visit every place before one repeats.
constexpr int kPlaceStep = 173;

} // namespace

bool seesGlitches(const ChannelSettings &channel)
{
    return channel.display && channel.coupling != Coupling::GND;
}

bool glitchCrossesLevel(const ChannelSignal &source, const ChannelSettings &channel, int number,
                        double level, Slope slope)
{
    const bool upward = glitchIsUpward(number) != channel.inverted;
    const double heightVolts = double(kGlitchHeightUnits) / kUnitsPerDivision * channel.voltsPerDiv;
    const double foot = upward ? source.maximum() : source.minimum();
    const double tip = upward ? foot + heightVolts : foot - heightVolts;
    return crossesLevel(foot, tip, level, slope);
}

void drawGlitch(Trace &trace, int number)
{
    const auto [lowest, highest] = std::minmax_element(trace.begin(), trace.end());
    const bool upward = glitchIsUpward(number);
    const int level = upward ? *highest + kGlitchHeightUnits : *lowest - kGlitchHeightUnits;
    const int first = kFirstPlace + int(qint64(number) * kPlaceStep % kPlaces);
    std::fill_n(trace.begin() + first, kGlitchSamples, qint8(std::clamp(level, -128, 127)));
}

} // namespace emu
