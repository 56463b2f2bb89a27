// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "access/displaydescription.h"

#include <QCoreApplication>

namespace {

QString channel(const QString &name, const QString &display, const QString &scale,
                const QString &coupling)
{
    if (display != QLatin1StringView("ON"))
        return QCoreApplication::translate("DisplayDescription", "%1: off.").arg(name);
    return QCoreApplication::translate("DisplayDescription", "%1: %2 per division, %3 coupling.")
        .arg(name, scale, coupling);
}

} // namespace

QString displayDescription(const DisplayState &state)
{
    if (!state.header)
        return state.staleReason.isEmpty()
                   ? QCoreApplication::translate("DisplayDescription", "No picture yet.")
                   : QCoreApplication::translate("DisplayDescription", "No picture yet: %1.")
                         .arg(state.staleReason);
    QString text;
    if (!state.history.isEmpty())
        text = state.history + QLatin1Char('.');
    else if (state.paused)
        text =
            QCoreApplication::translate("DisplayDescription", "Paused: the picture is held still.");
    else if (!state.staleReason.isEmpty())
        text = QCoreApplication::translate("DisplayDescription", "Not live: %1.")
                   .arg(state.staleReason);
    else
        text = QCoreApplication::translate("DisplayDescription", "Live.");
    const ScreenHeader &h = *state.header;
    return text + QLatin1Char(' ') +
           QCoreApplication::translate("DisplayDescription", "Time base %1 per division.")
               .arg(h.scale) +
           QLatin1Char(' ') + channel(QStringLiteral("CH1"), h.ch1Disp, h.ch1Scale, h.ch1Coupling) +
           QLatin1Char(' ') + channel(QStringLiteral("CH2"), h.ch2Disp, h.ch2Scale, h.ch2Coupling);
}
