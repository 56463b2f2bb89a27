// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "history/historymarktext.h"

#include <QCoreApplication>

namespace HistoryMarkText {

QString age(qint64 msecs)
{
    // A clock set back reads as now, never as a time to come.
    const qint64 seconds = qMax<qint64>(0, msecs) / 1000;
    if (seconds < 60)
        return QCoreApplication::translate("HistoryMarkText", "%1 s").arg(seconds);
    if (seconds < 3600)
        return QCoreApplication::translate("HistoryMarkText", "%1 min %2 s")
            .arg(seconds / 60)
            .arg(seconds % 60);
    return QCoreApplication::translate("HistoryMarkText", "%1 h %2 min")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60);
}

QString mark(const QDateTime &shown, const QDateTime &now)
{
    //: Over the display while a refresh from before is shown: %1 is its local time with
    //: milliseconds, %2 how long ago ("37 s").
    return QCoreApplication::translate("HistoryMarkText", "History %1 - %2 ago - not live")
        .arg(shown.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")), age(shown.msecsTo(now)));
}

QString position(qint64 refreshesBack, qint64 kept)
{
    return QCoreApplication::translate("HistoryMarkText", "History: %1 of %2 refreshes back")
        .arg(refreshesBack)
        .arg(kept);
}

} // namespace HistoryMarkText
