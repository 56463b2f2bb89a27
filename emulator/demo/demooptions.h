// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The launcher's command line: how to find larkvane, how the emulated instrument should
// behave, and the arguments handed on to larkvane after "--".

#include "network.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace demo {

struct DemoOptions
{
    QString binary;
    bool offscreen = false;
    bool noDevice = false;
    bool silent = false;
    bool unresponsive = false;
    bool silentSettings = false;
    bool noSettingQueries = false; // a model that cannot be asked its settings: not a fault
    bool malformedHeader = false;
    std::optional<int> answerDelayMs; // also set by --late-ms
    std::optional<int> answerLimit;
    std::optional<int> oversize;
    std::optional<int> unplugAfterMs;
    std::optional<int> replugAfterMs; // after larkvane starts, like unplugAfterMs
    std::optional<int> flapEveryMs;
    std::optional<int> faultsEndAfterMs; // after larkvane starts
    QStringList settings;                // set on the instrument before larkvane starts
    // What CH2 is cabled to: the calibrator (as at power-on), a copy of the generator lagging
    // by ch2PhaseDegrees, the generator's waveform at ch2Harmonic times its frequency, or the
    // generator's output through ch2Network.
    enum class Ch2 { Calibrator, Shifted, Harmonic, Network };
    Ch2 ch2 = Ch2::Calibrator;
    double ch2PhaseDegrees = 90;
    int ch2Harmonic = 2;
    emu::Network ch2Network;
    double noiseRmsVolts = 0; // Gaussian noise at both inputs
    // A short spike on CH1 once in this interval (0: none); see InstrumentModel::setGlitchEvery.
    int glitchEveryMs = 0;
    QString logFile;
    QStringList larkvaneArguments;
};

struct ParsedCommandLine
{
    std::optional<DemoOptions> options; // empty on error or when help was asked for
    QString message;                    // the error, or the help text
    bool helpRequested = false;
};

// `arguments` as main() receives them, program name first.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

} // namespace demo
