// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screentrace.h"

#include "timebase.h"

#include <algorithm>
#include <cmath>

namespace emu {

Trace drawTrace(const ChannelSignal &signal, const ChannelSettings &channel,
                const TimebaseSettings &timebase, double triggerSeconds,
                const std::function<int()> &noise, const std::function<double()> &analogNoiseVolts)
{
    const double secondsPerDiv = timebaseSeconds(timebase.scaleStep);
    const double sampleSeconds = secondsPerDiv / kSamplesPerDivision;
    const double period = signal.periodSeconds();
    const bool envelope = period > 0 && sampleSeconds > period / 2;
    const bool grounded = channel.coupling == Coupling::GND;
    const double unitsPerVolt =
        (channel.inverted ? -kUnitsPerDivision : kUnitsPerDivision) / channel.voltsPerDiv;
    const double offsetUnits = channel.offsetDiv * kUnitsPerDivision;

    Trace trace;
    for (int i = 0; i < kTraceSamples; ++i) {
        const double division = double(i - kTraceSamples / 2) / kSamplesPerDivision;
        const double seconds = triggerSeconds + (division + timebase.offsetDiv) * secondsPerDiv;
        double volts = signal.at(seconds);
        if (envelope)
            volts = i % 2 == 0 ? signal.maximum() : signal.minimum();
        if (analogNoiseVolts && !grounded)
            volts += analogNoiseVolts();
        double units = std::round(volts * unitsPerVolt + offsetUnits);
        if (!grounded)
            units += noise();
        trace[i] = qint8(std::clamp(units, -128.0, 127.0));
    }
    return trace;
}

} // namespace emu
