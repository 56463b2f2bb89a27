// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The voltages at the two input connectors: CH1 is cabled to the generator's output, CH2 to
// the calibration terminal (a 1 kHz square wave from 0 V to 2 V), or, as the wiring says, to a
// phase-shifted copy of the generator's output, a harmonic of it, or the output through a
// network.

#include "instrumentsettings.h"
#include "waveshape.h"

#include <complex>
#include <memory>
#include <vector>

namespace emu {

// One period of a shape as a sum of harmonics: `mean` plus, for harmonic k = 1, 2, ...,
// Re(harmonics[k - 1] * e^(j 2 pi k phase)). A shape that went through a network is held so.
struct HarmonicSeries
{
    double mean = 0;
    std::vector<std::complex<double>> harmonics;

    double at(double phase) const;
};

// A voltage that repeats with a fixed period, or stays constant.
struct PeriodicSignal
{
    Waveshape shape = Waveshape::Sine;
    double frequencyHz = 0; // 0: a constant `offsetVolts`
    double amplitudeVpp = 0;
    double offsetVolts = 0;
    double duty = 0.5;      // high part of a pulse's period
    double phaseCycles = 0; // added to the phase: -0.25 lags by a quarter period
    // When set, the shape's place is taken by this series (of the same height scale: the
    // amplitude and offset still apply), and `shape` and `duty` are no longer looked at.
    std::shared_ptr<const HarmonicSeries> series;

    double periodSeconds() const { return frequencyHz > 0 ? 1 / frequencyHz : 0; }
    // `seconds` on the instrument's own clock; phase 0 of every period falls on whole
    // multiples of the period.
    double at(double seconds) const;
    // The voltage `phase` (0 <= phase < 1) into a period, on the same clock as at(): the shift
    // is in it, so that the trigger, which finds its edge by phase, finds the edge the trace shows.
    double atPhase(double phase) const;
};

// The generator keeps a pulse between 1 % and 99 % of its period, whatever width is set.
PeriodicSignal generatorOutput(const GeneratorSettings &generator);
PeriodicSignal calibrationOutput();
PeriodicSignal inputSignal(const InstrumentSettings &settings, int channel);

} // namespace emu
