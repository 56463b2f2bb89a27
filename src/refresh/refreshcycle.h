// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// One refresh as data: the four queries, in the order the instrument is asked, and what their
// answers make of it: a snapshot to draw, or a failure when a waveform answer is not the
// 604 bytes of a whole trace. The window, the fuzz target and the benchmarks all read a
// refresh through here.

#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace RefreshCycle {

// The screen header, the horizontal offset, CH1's and CH2's waveforms.
const QList<QByteArray> &commands();

struct Result
{
    // Empty when the refresh failed the size check.
    std::optional<CycleSnapshot> snapshot;
    // The two waveform answers' sizes.
    qsizetype ch1Size = 0;
    qsizetype ch2Size = 0;
};

// The answers in the order of commands(); missing ones count as empty.
Result read(const QList<QByteArray> &answers, const QString &identity, const QDateTime &receivedAt);

} // namespace RefreshCycle
