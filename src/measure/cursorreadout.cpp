// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/cursorreadout.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Measure::Measurement;
using Measure::Unit;

Measurement value(double v, Unit unit)
{
    Measurement m;
    m.value = v;
    m.unit = unit;
    return m;
}

Measurement none(Unit unit, const QString &reason)
{
    Measurement m;
    m.unit = unit;
    m.reason = reason;
    return m;
}

} // namespace

CursorReadout readCursors(const CursorPlaces &places, const QString &timebaseText,
                          const QString &scaleText)
{
    CursorReadout readout;

    const std::optional<double> secondsPerDivision = readSecondsPerDivision(timebaseText);
    const Unit timeUnit = secondsPerDivision ? Unit::Second : Unit::Division;
    const double across = secondsPerDivision.value_or(1.0);
    if (places.timeOn) {
        readout.t1 = value(places.t1 * across, timeUnit);
        readout.t2 = value(places.t2 * across, timeUnit);
        readout.deltaT = value((places.t2 - places.t1) * across, timeUnit);
        const double span = std::abs(places.t2 - places.t1) * across;
        if (!secondsPerDivision)
            readout.inverseDeltaT =
                none(Unit::Hertz,
                     QCoreApplication::translate("CursorReadout", "time base not readable: '%1'")
                         .arg(timebaseText));
        else if (span == 0.0)
            readout.inverseDeltaT =
                none(Unit::Hertz, QCoreApplication::translate("CursorReadout",
                                                              "time cursors at the same place"));
        else
            readout.inverseDeltaT = value(1.0 / span, Unit::Hertz);
    } else {
        const QString off = QCoreApplication::translate("CursorReadout", "time cursors off");
        readout.t1 = readout.t2 = readout.deltaT = none(timeUnit, off);
        readout.inverseDeltaT = none(Unit::Hertz, off);
    }

    const std::optional<double> voltsPerDivision = readVoltsPerDivision(scaleText);
    const Unit levelUnit = voltsPerDivision ? Unit::Volt : Unit::Division;
    const double up = voltsPerDivision.value_or(1.0);
    if (places.levelOn) {
        readout.v1 = value(places.v1 * up, levelUnit);
        readout.v2 = value(places.v2 * up, levelUnit);
        readout.deltaV = value((places.v2 - places.v1) * up, levelUnit);
    } else {
        readout.v1 = readout.v2 = readout.deltaV =
            none(levelUnit, QCoreApplication::translate("CursorReadout", "level cursors off"));
    }
    return readout;
}

CursorTrace channelCursorTrace(const QString &name, const QByteArray &waveformAnswer,
                               const QString &displayText, const QString &scaleText)
{
    CursorTrace trace;
    trace.name = name;
    const std::optional<double> voltsPerDivision = readVoltsPerDivision(scaleText);
    trace.unit = voltsPerDivision ? Unit::Volt : Unit::Division;
    if (displayText != QLatin1String("ON")) {
        trace.reason = QCoreApplication::translate("Measure", "channel off");
        return trace;
    }
    if (waveformAnswer.size() != Instrument::kWaveformAnswerSize) {
        trace.reason = QCoreApplication::translate("Measure", "no waveform");
        return trace;
    }
    const double perUnit = voltsPerDivision.value_or(1.0) / Instrument::kUnitsPerDivision;
    trace.values.reserve(Instrument::kSamplesPerTrace);
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i)
        trace.values.push_back(qint8(waveformAnswer.at(Instrument::kAnswerPrefixSize + i)) *
                               perUnit);
    return trace;
}

int sampleAtCursor(double divisions)
{
    const double sample = Instrument::kCentreSample + divisions * Instrument::kSamplesPerDivision;
    return int(std::clamp<double>(std::round(sample), 0, Instrument::kSamplesPerTrace - 1));
}

Measurement traceAtCursor(const CursorTrace &trace, bool timeOn, double divisions)
{
    if (!timeOn)
        return none(trace.unit, QCoreApplication::translate("CursorReadout", "time cursors off"));
    if (!trace.reason.isEmpty() || trace.values.empty())
        return none(trace.unit, trace.reason);
    const std::size_t sample =
        std::min(std::size_t(sampleAtCursor(divisions)), trace.values.size() - 1);
    return value(trace.values[sample], trace.unit);
}
