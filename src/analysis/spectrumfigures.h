// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/spectrum.h"

#include <QString>

#include <optional>
#include <vector>

namespace Analysis {

// A figure of a spectrum, or why there is none ("clipped", "no fundamental", "harmonics
// beyond Nyquist").
struct Figure
{
    std::optional<double> value;
    QString reason;
    // The true value is below `value` (THD when every harmonic is below the noise: at most
    // the noise in their spans).
    bool upperBound = false;
};

struct SpectrumPeak
{
    double frequency = 0; // Hz, refined between bins
    double level = 0;     // RMS, in the trace's unit
};

struct HarmonicLevel
{
    int order = 2;
    double frequency = 0; // Hz
    Figure dBc;           // its power against the fundamental's, in dB
};

// What a spectrum says about the signal, each figure defined from the power in main lobes:
// a tone's power is the sum of the bins within its span around it (toneHalfWidth), divided by
// the window's noise bandwidth in bins (so it is the same under every window, whatever its
// scalloping).
//  - Fundamental: the highest bin above the DC lobe; its frequency the power-weighted centre
//    of its lobe; its level the RMS of its lobe's power.
//  - THD: sqrt(sum of the powers of harmonics 2 to 10 whose centre lies below Nyquist) over
//    the fundamental's RMS, as a ratio (the table shows it in % and in dB). Each harmonic's
//    power is its span's less the noise such a span holds on average (never below zero), so
//    the noise in nine spans does not read as distortion; a harmonic with nothing left is
//    "below the noise". When every harmonic is, THD is an upper bound: twice the scatter of
//    the noise estimate over their spans (the noise they hold / sqrt(bins / ENBW)), against
//    the fundamental.
//  - Noise: the power of every bin above the DC lobe that is in no tone's lobe, scaled up to
//    the whole band above the DC lobe.
//  - SNR = fundamental / noise, SINAD = fundamental / (noise + harmonics), both in dB;
//    ENOB = (SINAD - 1.76 dB) / 6.02 dB.
//  - Peaks: the five highest local maxima above the DC lobe, each at least a lobe apart.
struct SpectrumFigures
{
    double binWidth = 0;       // Hz
    double noiseBandwidth = 0; // Hz: the window's equivalent noise bandwidth
    Figure dcLevel;            // the mean, with its sign
    Figure frequency;          // the fundamental's, Hz
    Figure level;              // the fundamental's RMS
    Figure thd;                // a ratio: 0.01 is 1 % and -40 dB
    Figure sinad;              // dB
    Figure snr;                // dB
    Figure enob;               // bits
    std::vector<SpectrumPeak> peaks;
    std::vector<HarmonicLevel> harmonics;
    QString harmonicsReason; // why there are none
};

inline constexpr int kHighestHarmonic = 10;
inline constexpr int kPeakCount = 5;

// The figures of a spectrum of a trace. A clipped trace has none but the bin width and noise
// bandwidth ("clipped"). A fundamental needs a level of at least `resolution` / sqrt(2) (a
// sine of one raw step), else "no fundamental".
SpectrumFigures spectrumFigures(const Spectrum &spectrum, bool clipped, double resolution);

// The power ratio of two RMS levels in dB; a level as dB of its unit (dBV for volts).
double decibels(double ratio);

} // namespace Analysis
