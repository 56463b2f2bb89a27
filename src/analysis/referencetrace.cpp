// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/referencetrace.h"

#include "analysis/trace.h"
#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"
#include "screen/picturegeometry.h"

#include <algorithm>

#include <cmath>

namespace Analysis {

namespace {

// Half the screen's height in divisions; a hair more, so that a value exactly on the edge,
// less its rounding, still counts as on the screen.
constexpr double kHalfScreenDivisions = Instrument::kDivisionsUp / 2.0 + 1e-9;

// Three significant digits with an SI prefix, as the instrument's header writes a scale.
QString withPrefix(double value, const char *unit, bool fixedDigits)
{
    static const struct
    {
        double factor;
        const char *symbol;
    } prefixes[] = {{1e3, "k"}, {1, ""}, {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}, {1e-12, "p"}};
    for (const auto &prefix : prefixes) {
        if (value >= prefix.factor * (1 - 1e-9) || prefix.factor == 1e-12) {
            const double scaled = value / prefix.factor;
            QString number;
            if (fixedDigits)
                number = QString::number(scaled, 'f', scaled < 9.995 ? 2 : scaled < 99.95 ? 1 : 0);
            else
                number = QString::number(scaled, 'g', 3);
            return number + QLatin1String(prefix.symbol) + QLatin1String(unit);
        }
    }
    return {};
}

} // namespace

std::optional<ReferenceTrace> referenceFromSnapshot(const CycleSnapshot &snapshot, int channel,
                                                    const QString &name, QString *why)
{
    const ScreenHeader &h = snapshot.header;
    const Trace trace = channel == 1 ? channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale)
                                     : channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale);
    const std::optional<double> secondsPerDivision = readSecondsPerDivision(h.scale);
    if (!trace.valid() || !secondsPerDivision) {
        if (why)
            *why = !trace.valid() ? trace.reason
                                  : QStringLiteral("time base \"%1\" does not read as a time")
                                        .arg(h.scale.left(40));
        return std::nullopt;
    }
    ReferenceTrace reference;
    reference.volts = trace.values;
    reference.voltsPerDivision = trace.perDivision;
    reference.sampleInterval = *secondsPerDivision / Instrument::kSamplesPerDivision;
    reference.firstSampleTime = -Instrument::kCentreSample * reference.sampleInterval;
    reference.channel = channel;
    reference.takenAt = snapshot.receivedAt;
    reference.name = name;
    return reference;
}

std::optional<double> referenceValueAt(const ReferenceTrace &reference, double seconds)
{
    if (!reference.valid())
        return std::nullopt;
    const double position = (seconds - reference.firstSampleTime) / reference.sampleInterval;
    const double last = double(reference.volts.size() - 1);
    // A column that falls on the record's last sample but for rounding still reads it.
    if (!(position >= -1e-9 && position <= last + 1e-9))
        return std::nullopt;
    const double clamped = std::clamp(position, 0.0, last);
    const auto below = std::size_t(std::floor(clamped));
    if (below + 1 >= reference.volts.size())
        return reference.volts[below];
    const double fraction = clamped - double(below);
    return reference.volts[below] +
           fraction * (reference.volts[below + 1] - reference.volts[below]);
}

ReferencePlot plotReference(const ReferenceTrace &reference, double liveSecondsPerDivision,
                            double liveVoltsPerDivision)
{
    ReferencePlot plot;
    if (!reference.valid())
        return plot;
    const double secondsPerDivision =
        std::isfinite(liveSecondsPerDivision) && liveSecondsPerDivision > 0
            ? liveSecondsPerDivision
            : reference.sampleInterval * Instrument::kSamplesPerDivision;
    const double voltsPerDivision = std::isfinite(liveVoltsPerDivision) && liveVoltsPerDivision > 0
                                        ? liveVoltsPerDivision
                                        : reference.voltsPerDivision;
    const double liveInterval = secondsPerDivision / Instrument::kSamplesPerDivision;
    plot.points.resize(Instrument::kSamplesPerTrace);
    for (int column = 0; column < Instrument::kSamplesPerTrace; ++column) {
        const double seconds = (column - Instrument::kCentreSample) * liveInterval;
        const std::optional<double> value = referenceValueAt(reference, seconds);
        if (!value)
            continue;
        const double divisions = *value / voltsPerDivision;
        if (std::fabs(divisions) > kHalfScreenDivisions) {
            plot.clipped = true;
            continue;
        }
        plot.points[std::size_t(column)] =
            QPointF(ScreenPicture::kFirstSampleX + ScreenPicture::kPixelsPerSample * column,
                    ScreenPicture::yOfDivisions(divisions));
    }
    return plot;
}

QString voltsPerDivisionText(double volts)
{
    return withPrefix(volts, "V", true);
}

QString secondsPerDivisionText(double seconds)
{
    return withPrefix(seconds, "s", false);
}

QString referenceLabel(const ReferenceTrace &reference)
{
    return QStringLiteral("REF %1: CH%2 %3 %4 %5")
        .arg(reference.name)
        .arg(reference.channel)
        .arg(voltsPerDivisionText(reference.voltsPerDivision),
             secondsPerDivisionText(reference.sampleInterval * Instrument::kSamplesPerDivision),
             reference.takenAt.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace Analysis
