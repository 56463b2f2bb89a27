// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "inputsignal.h"

#include <algorithm>
#include <cmath>

namespace emu {

double PeriodicSignal::at(double seconds) const
{
    const double cycles = seconds * frequencyHz;
    return atPhase(cycles - std::floor(cycles));
}

double PeriodicSignal::atPhase(double phase) const
{
    if (frequencyHz <= 0 || amplitudeVpp == 0)
        return offsetVolts;
    const double shifted = phase + phaseCycles;
    return offsetVolts +
           amplitudeVpp / 2 * waveshapeValue(shape, shifted - std::floor(shifted), duty);
}

PeriodicSignal generatorOutput(const GeneratorSettings &generator)
{
    if (!generator.output)
        return {};
    PeriodicSignal signal;
    signal.shape = generator.shape;
    signal.frequencyHz = generator.frequencyHz;
    signal.amplitudeVpp = generator.amplitudeVpp;
    signal.offsetVolts = generator.offsetVolts;
    signal.duty = std::clamp(generator.pulseWidthSeconds * generator.frequencyHz, 0.01, 0.99);
    return signal;
}

PeriodicSignal calibrationOutput()
{
    PeriodicSignal signal;
    signal.shape = Waveshape::Square;
    signal.frequencyHz = 1000;
    signal.amplitudeVpp = 2;
    signal.offsetVolts = 1;
    return signal;
}

PeriodicSignal inputSignal(const InstrumentSettings &settings, int channel)
{
    if (channel == 0)
        return generatorOutput(settings.generator);
    PeriodicSignal related = generatorOutput(settings.generator);
    switch (settings.wiring.ch2) {
    case Ch2Source::Calibrator:
        return calibrationOutput();
    case Ch2Source::ShiftedGenerator:
        related.phaseCycles = -settings.wiring.phaseDegrees / 360.0;
        return related;
    case Ch2Source::GeneratorHarmonic:
        related.frequencyHz *= std::max(1, settings.wiring.harmonic);
        return related;
    }
    return calibrationOutput();
}

} // namespace emu
