// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/autorange.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"

#include <algorithm>
#include <cmath>

namespace AutoRange {

Look look(const QByteArray &waveformAnswer)
{
    Look result;
    if (waveformAnswer.size() < Instrument::kWaveformAnswerSize)
        return result;
    int lowest = Instrument::kSampleMax;
    int highest = Instrument::kSampleMin;
    result.unclipped.resize(Instrument::kSamplesPerTrace);
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
        const int sample = qint8(waveformAnswer.at(Instrument::kAnswerPrefixSize + i));
        const bool atEnd = sample <= Instrument::kSampleMin || sample >= Instrument::kSampleMax;
        result.unclipped[std::size_t(i)] = !atEnd;
        result.clipped = result.clipped || atEnd;
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    result.peakToPeakDivisions = double(highest - lowest) / Instrument::kUnitsPerDivision;
    return result;
}

int stepFor(double amplitudeVolts, const QStringList &steps)
{
    // The peak-to-peak height of the sine on each step; the step that shows it tallest within
    // kAimDivisions wins, and of equals (an amplitude of 0) the finest. A millionth of slack
    // keeps 0.5 V peak on 200mV (exactly 5 divisions) from losing to rounding.
    const double peakToPeak = 2 * std::abs(amplitudeVolts);
    int best = -1;
    double bestDivisions = 0;
    double bestVolts = 0;
    int largest = -1;
    double largestVolts = 0;
    for (int i = 0; i < steps.size(); ++i) {
        const std::optional<double> volts = readVoltsPerDivision(steps.at(i));
        if (!volts)
            continue;
        if (*volts > largestVolts) {
            largestVolts = *volts;
            largest = i;
        }
        const double divisions = peakToPeak / *volts;
        if (!(divisions <= kAimDivisions * (1 + 1e-6)))
            continue; // too tall, or an amplitude that is no number
        if (best < 0 || divisions > bestDivisions ||
            (divisions == bestDivisions && *volts < bestVolts)) {
            best = i;
            bestDivisions = divisions;
            bestVolts = *volts;
        }
    }
    return best >= 0 ? best : largest;
}

} // namespace AutoRange
