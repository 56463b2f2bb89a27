// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Everything the instrument can be set to, at its power-on values. A plain value type: the
// model copies it under its lock and hands the copy to the acquisition.

#include "network.h"
#include "waveshape.h"

#include <array>

namespace emu {

enum class Coupling { DC, AC, GND };
enum class TriggerCoupling { DC, AC };
enum class Slope { Rise, Fall };
enum class Sweep { Auto, Normal, Single };

struct ChannelSettings
{
    bool display = true;
    Coupling coupling = Coupling::DC;
    int probe = 1; // attenuation factor of the probe the user says is fitted: 1 to 10000
    // Volts per division at the probe tip, as the readout shows it. The front end's own gain
    // is voltsPerDiv / probe volts per division at the connector.
    double voltsPerDiv = 1.0;
    double offsetDiv = 0; // vertical position of the trace, in divisions
    bool inverted = false;
};

struct TimebaseSettings
{
    int scaleStep = 15;   // index into the time-base steps; 15 is 500 us per division
    double offsetDiv = 0; // time of the screen centre after the trigger point, in divisions
};

struct TriggerSettings
{
    int source = 0; // channel index: 0 is CH1, 1 is CH2
    TriggerCoupling coupling = TriggerCoupling::DC;
    Slope slope = Slope::Rise;
    Sweep sweep = Sweep::Auto;
    double levelVolts = 0; // at the probe tip of the source channel
};

struct GeneratorSettings
{
    bool output = true;
    Waveshape shape = Waveshape::Sine;
    double amplitudeVpp = 2.0; // peak to peak
    double frequencyHz = 1000.0;
    double offsetVolts = 0;
    double pulseWidthSeconds = 0.0001;
};

// How the inputs are cabled, for tests and the demo (nothing the instrument takes over USB):
// CH2 to the calibrator, to a copy of the generator's output shifted in phase, to a harmonic
// of it, or to the output through a network; and noise of a known RMS at both inputs.
enum class Ch2Source { Calibrator, ShiftedGenerator, GeneratorHarmonic, GeneratorThroughNetwork };
struct InputWiring
{
    Ch2Source ch2 = Ch2Source::Calibrator;
    double phaseDegrees = 90; // CH2 lags the generator by this much (ShiftedGenerator)
    int harmonic = 2;         // CH2 at this multiple of the generator's frequency
    Network network;          // between the generator and CH2 (GeneratorThroughNetwork)
    double noiseRmsVolts = 0; // Gaussian, at the connector, before the samples are rounded
};

struct InstrumentSettings
{
    InputWiring wiring;
    std::array<ChannelSettings, 2> channels;
    TimebaseSettings timebase;
    TriggerSettings trigger;
    GeneratorSettings generator;
};

} // namespace emu
