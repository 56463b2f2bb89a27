// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a sweep's points say together: gain from two amplitudes, the phase unwrapped along the
// sweep, the −3 dB frequencies, the reading at any frequency between points, and a band-pass's
// peak and Q. Points that were skipped take no part.
// Pure: no device, no widgets.

#include "response/responsepoint.h"

#include <QList>
#include <QString>

#include <optional>

namespace ResponseAnalysis {

// 20·log10(output / input); empty unless both are finite and above zero.
std::optional<double> gainDb(double inputAmplitude, double outputAmplitude);

// A phase difference wrapped into (-180, 180].
double wrapDegrees(double degrees);

// The phase difference of this point taken by whole turns to within 180° of `previous` (the
// phase of the last measured point before it; none for the first).
double unwrapDegrees(double wrappedDegrees, std::optional<double> previous);

// The flags in words, in English, as files write them ("poor fit; output clipped"); empty for
// none.
QString noteOf(int flags);

// What the −3 dB frequencies are measured from.
enum class Reference {
    LowestFrequency, // the gain at the lowest measured frequency
    Peak,            // the highest gain measured
};
std::optional<double> referenceGainDb(const QList<ResponsePoint> &points, Reference reference);

// Every frequency where the gain crosses the reference less 3 dB, in the order of the sweep:
// linear in gain against log10(frequency) between the two measured points on either side.
QList<double> cutoffFrequencies(const QList<ResponsePoint> &points, Reference reference);

// The gain and phase at a frequency within the measured range, linear against log10(frequency)
// between its two neighbours; empty outside the range or with fewer than one point.
struct Reading
{
    double gainDb = 0;
    double phaseDegrees = 0;
};
std::optional<Reading> at(const QList<ResponsePoint> &points, double frequencyHz);

// A band-pass's peak: the frequency of the highest gain (a parabola through it and its two
// neighbours, against log10(frequency)), and Q = peak frequency / the bandwidth between the
// −3 dB frequencies either side of it. Empty when the peak is at either end of the sweep or
// a −3 dB frequency is missing on either side.
struct Peak
{
    double frequencyHz = 0;
    double gainDb = 0;
    double q = 0;
};
std::optional<Peak> peak(const QList<ResponsePoint> &points);

} // namespace ResponseAnalysis
