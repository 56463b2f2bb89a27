// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The words that say a picture is one from before: the mark over the display ("History
// 14:03:07.412 - 37 s ago - not live") and the status bar's note of how far back it is.
// Pure: Qt Core.

#include <QDateTime>
#include <QString>

namespace HistoryMarkText {

// `shown` is when the refresh shown ended; `now` is the time the mark is drawn at.
QString mark(const QDateTime &shown, const QDateTime &now);
// How long before now, in whole seconds, minutes or hours ("37 s", "4 min 12 s", "2 h 5 min").
QString age(qint64 msecs);
// The status bar's note: how many refreshes back out of how many kept.
QString position(qint64 refreshesBack, qint64 kept);

} // namespace HistoryMarkText
