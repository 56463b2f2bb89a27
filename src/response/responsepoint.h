// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// One point of a frequency-response sweep, as measured.

#include <QString>

struct ResponsePoint
{
    // Why a point is drawn hollow, or was not measured at all.
    enum class Flag {
        None = 0,
        PoorFit = 1,      // a channel's fit quality is above kPoorFit
        InputClipped = 2, // a channel ran off its range and auto-ranging could not mend it
        OutputClipped = 4,
        InputSmall = 8, // under one division peak to peak
        OutputSmall = 16,
        NotSettled = 32, // automatic settling: no two refreshes agreed
        Skipped = 64,    // not measured (too few samples per period)
    };
    // A fit whose residual's RMS exceeds this fraction of its amplitude is poor.
    static constexpr double kPoorFit = 0.05;

    double frequencyHz = 0;
    double inputAmplitude = 0; // volts, peak
    double outputAmplitude = 0;
    double gainDb = 0;
    double phaseDegrees = 0; // φ_out − φ_in, unwrapped along the sweep
    double fitQuality = 0;   // the worse of the two channels'
    int flags = 0;           // Flag bits
    QString note;            // the flags in words, in English, as the CSV writes it

    bool has(Flag flag) const { return flags & int(flag); }
    bool skipped() const { return has(Flag::Skipped); }
    // Drawn hollow: measured, but not to be trusted as it stands.
    bool poor() const { return !skipped() && flags != 0; }
};
