// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// Both traces of one refresh as CSV text (RFC 4180, UTF-8 without a byte-order mark, '.' as
// the decimal separator whatever the locale, LF line ends): comment lines starting with "#"
// that name the program, the instrument, the time and every header value the picture shows
// and say how each derived column is computed; then a header row and one row per sample.
// A cell that cannot be computed (a time base or scale text that does not read as a
// quantity) is empty. identity is the instrument's answer to "*IDN?"; savedAt is written in
// ISO 8601 with its offset from UTC.
QByteArray waveformCsv(const CycleSnapshot &cycle, const QString &identity,
                       const QDateTime &savedAt);

// A column added after the channels' (the math channel's, while it is on): its name in the
// header row, a comment line saying what it holds, and a value per sample (an empty cell
// where there is none).
struct ExtraCsvColumn
{
    QString name;
    QString comment;
    std::vector<std::optional<double>> values;
};
// The same, with the added columns; with none it is exactly the text above. A valid
// pastRefreshAt says the refresh is one from before, shown again, and when it came.
QByteArray waveformCsv(const CycleSnapshot &cycle, const QString &identity,
                       const QDateTime &savedAt, const std::vector<ExtraCsvColumn> &extra,
                       const QDateTime &pastRefreshAt = {});

// One line for a printout of the screen: the instrument, the time (ISO 8601 with its offset from
// UTC), the time base and each channel's display, scale and coupling, in the very words of the
// CSV's head, separated by "; ".
QString waveformCaption(const CycleSnapshot &cycle, const QString &identity, const QDateTime &at);
