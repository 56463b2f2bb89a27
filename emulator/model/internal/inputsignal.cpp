// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "inputsignal.h"

#include "networkresponse.h"

#include <algorithm>
#include <cmath>

namespace emu {
namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

double HarmonicSeries::at(double phase) const
{
    // e^(j 2 pi k phase) by turning one step further for each harmonic: one sine and cosine
    // per point instead of one per harmonic.
    const std::complex<double> step = std::polar(1.0, 2 * kPi * phase);
    std::complex<double> turn = step;
    double sum = mean;
    for (const std::complex<double> &harmonic : harmonics) {
        sum += (harmonic * turn).real();
        turn *= step;
    }
    return sum;
}

double PeriodicSignal::at(double seconds) const
{
    const double cycles = seconds * frequencyHz;
    return atPhase(cycles - std::floor(cycles));
}

double PeriodicSignal::atPhase(double phase) const
{
    if (frequencyHz <= 0 || amplitudeVpp == 0)
        return offsetVolts;
    double shifted = phase + phaseCycles;
    shifted -= std::floor(shifted);
    const double height = series ? series->at(shifted) : waveshapeValue(shape, shifted, duty);
    return offsetVolts + amplitudeVpp / 2 * height;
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
    case Ch2Source::GeneratorThroughNetwork:
        return throughNetwork(related, settings.wiring.network);
    }
    return calibrationOutput();
}

} // namespace emu
