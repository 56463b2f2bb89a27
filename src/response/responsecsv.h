// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A sweep's points as CSV: "#" lines naming the program, the instrument (its identity guarded as
// every outside text is, files/csvtext), the date, the sweep's settings and each column's unit,
// then a heading row and a row per point: frequency (Hz), input and output amplitude (V peak),
// gain (dB), phase (degrees), fit quality (residual RMS / amplitude) and the note. A skipped
// point has empty measurement cells and its note. A point for the decimal separator whatever
// the locale.
// Pure: no device, no widgets.

#include "response/responsepoint.h"
#include "response/sweepplan.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace ResponseCsv {

struct Head
{
    QString identity; // the "*IDN?" answer
    QDateTime startedAt;
    SweepPlan::Settings settings;
    // Set when the sweep did not run to its end: why, in English ("cancelled").
    QString incomplete;
};

QByteArray write(const Head &head, const QList<ResponsePoint> &points);

} // namespace ResponseCsv
