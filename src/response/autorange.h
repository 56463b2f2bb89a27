// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Keeping a channel in range while a sweep measures: whether its trace clipped or is too small
// to measure well, and the volts-per-division step that shows a sine of a known amplitude
// large but whole.
// Pure: no device, no widgets.

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace AutoRange {

// A trace under one division peak to peak is too small; one is aimed at this many divisions
// (the screen is 8 high, and the channel's position may move the trace off centre).
inline constexpr double kMinDivisions = 1;
inline constexpr double kAimDivisions = 5;

struct Look
{
    bool clipped = false;           // a sample at either end of its range
    double peakToPeakDivisions = 0; // highest less lowest sample, in divisions
    std::vector<bool> unclipped;    // per sample: not at either end (what a fit may use)
};
// A waveform answer: four prefix bytes, then 600 signed samples. A short answer looks empty.
Look look(const QByteArray &waveformAnswer);

// The index into `steps` (volts per division, ScaleSteps) whose division shows a sine of
// `amplitudeVolts` (peak) nearest kAimDivisions peak to peak without going over it, else the
// largest step; the smallest step for an amplitude of 0.
int stepFor(double amplitudeVolts, const QStringList &steps);

} // namespace AutoRange
