// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "measure/measurements.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The text of a measurement log: CSV (RFC 4180, UTF-8 without a byte-order mark, '.' as the
// decimal separator whatever the locale, LF line ends) that grows by one row per good
// refresh. It starts with "#" comment lines (program and version, the instrument, the start
// time, what each column is) and a header row:
//
//   local_time, seconds, time_unit,
//   ch1_state, ch1_vertical_unit, ch1_max ... ch1_preshoot,
//   ch2_state, ch2_vertical_unit, ch2_max ... ch2_preshoot
//
// A value column holds the plain number in the unit its row names (time_unit for time values,
// "Hz" or "1/sample" with it for frequencies, chN_vertical_unit for levels, % for ratios), and
// is empty where the value is not measurable. A unit that changes between two rows (a scale
// text that stops reading as volts: volts become divisions) is named in every row by the unit
// cells, and a "# from here ..." comment line stands before the first row in the new unit, so
// a reader that skips comments and one that reads them both see it. An edge faster than one
// sample interval is written with "<" before its number: the true value lies below it.
//
// Between rows, comment lines mark the link's loss and return ("# disconnected at <time>",
// "# reconnected at <time>, instrument ...") and the end ("# stopped at <time>"). Every text
// from the instrument goes through files/csvtext, so no line break or formula can come in with
// it. Each piece this class returns is whole lines, written to the file as one piece.
class MeasurementLogFormat
{
public:
    // startedAt: when the log starts; the seconds column counts from here.
    explicit MeasurementLogFormat(const QDateTime &startedAt);

    // The comment lines and the header row. identity: the instrument's "*IDN?" answer.
    QString head(const QString &identity) const;

    // The header row's names, in order.
    static QStringList columnNames();

    // One good refresh and its measurements (Measure::measureSnapshot of it): the row, after a
    // "# from here ..." line for each unit that is not the one of the row before.
    QString rowFor(const CycleSnapshot &snapshot,
                   const std::array<Measure::ChannelMeasurements, 2> &measurements);

    static QString disconnectedLine(const QDateTime &at);
    static QString reconnectedLine(const QDateTime &at, const QString &identity);
    static QString stoppedLine(const QDateTime &at, int rows);

    // "2026-12-17T14:30:05.123+01:00": local time with milliseconds and its offset from UTC.
    static QString timeText(const QDateTime &at);

private:
    struct Units
    {
        Measure::Unit time;
        std::array<Measure::Unit, 2> vertical;
    };

    QDateTime m_startedAt;
    std::optional<Units> m_lastUnits; // of the last row; empty before the first
};
