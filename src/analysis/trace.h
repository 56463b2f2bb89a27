// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Analysis {

// One trace of a refresh as numbers: a channel's 600 samples in volts, or the math channel.
// A trace that cannot be had (channel off, no waveform, a scale that does not read) has no
// values and says why.
struct Trace
{
    std::vector<double> values; // one per sample, in `unit`
    QString unit;               // "V", or "V²" for a product
    double perDivision = 0;     // units per vertical division on the screen
    double resolution = 0;      // one raw sample step, in `unit`
    bool clipped = false;       // a source sample at either end of its range
    // The channel's vertical position is in the values (its offset was not known).
    bool positionIncluded = true;
    QString reason; // why there are no values; empty when there are

    bool valid() const { return reason.isEmpty() && !values.empty(); }
};

// A channel's waveform answer (four prefix bytes, then 600 samples) in volts: one raw unit is
// the scale's volts per division / 25. When the channel's offset is known it is
// taken off, and the values no longer include the position. The offset is in divisions, as
// the instrument reports it (":CH1:OFFSet?"): at the refresh's own scale it is that many volts
// per division.
Trace channelTrace(const QByteArray &waveformAnswer, const QString &displayText,
                   const QString &scaleText, std::optional<double> offsetDivisions = std::nullopt);

// A trace's reason as the user's language writes it, for the screen (files keep the reason).
QString reasonDisplayText(const QString &reason);

} // namespace Analysis
