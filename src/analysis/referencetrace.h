// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QDateTime>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace Analysis {

// A trace kept to compare the live one against: its own samples in volts, with the scale and
// time base it was taken at, so that it can be drawn at whatever scale the live screen has
// now. Its samples lie at firstSampleTime + i * sampleInterval from the screen's centre.
struct ReferenceTrace
{
    std::vector<double> volts;
    double voltsPerDivision = 0;
    double sampleInterval = 0;  // seconds between two samples
    double firstSampleTime = 0; // seconds from the screen's centre to sample 0
    int channel = 1;            // 1 or 2: the live channel it is compared with
    QDateTime takenAt;
    QString name; // "A" or "B"

    bool valid() const { return volts.size() >= 2 && voltsPerDivision > 0 && sampleInterval > 0; }
};

// The channel (1 or 2) of a refresh as a reference, its values as analysis/trace reads them;
// none when the channel has no trace (off, no waveform, a scale that does not read), with
// the reason in `why`.
std::optional<ReferenceTrace> referenceFromSnapshot(const CycleSnapshot &snapshot, int channel,
                                                    const QString &name, QString *why = nullptr);

// A reference on the live screen: for each of the live screen's sample columns, the place of
// the reference's value at that column's time, in the screen picture's pixels (960 x 720).
// A column outside the reference's record has none (the line breaks there); so has one whose
// value falls above or below the screen's eight divisions, and then `clipped` says so.
struct ReferencePlot
{
    std::vector<std::optional<QPointF>> points;
    bool clipped = false;
};

// The live screen's time base in seconds per division and the live channel's volts per
// division (both above zero; otherwise the reference's own are used).
ReferencePlot plotReference(const ReferenceTrace &reference, double liveSecondsPerDivision,
                            double liveVoltsPerDivision);

// The value at `seconds` from the screen's centre, linear between two samples; none outside
// the record.
std::optional<double> referenceValueAt(const ReferenceTrace &reference, double seconds);

// "REF A: CH1 1.00V 500us 14:03:07": its name, channel, scale, time base and when it was taken.
QString referenceLabel(const ReferenceTrace &reference);

// A scale or time base as the instrument writes them ("500mV", "1.00V", "500us", "2.5ms").
QString voltsPerDivisionText(double volts);
QString secondsPerDivisionText(double seconds);

} // namespace Analysis
