// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "access/displaydescription.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DisplayDescription", text);
}

QString channel(const QString &name, const QString &display, const QString &scale,
                const QString &coupling)
{
    if (display != QLatin1StringView("ON"))
        return tr("%1: off.").arg(name);
    return tr("%1: %2 per division, %3 coupling.").arg(name, scale, coupling);
}

} // namespace

QString displayDescription(const DisplayState &state)
{
    if (!state.header)
        return state.staleReason.isEmpty() ? tr("No picture yet.")
                                           : tr("No picture yet: %1.").arg(state.staleReason);
    QString text;
    if (state.paused)
        text = tr("Paused: the picture is held still.");
    else if (!state.staleReason.isEmpty())
        text = tr("Not live: %1.").arg(state.staleReason);
    else
        text = tr("Live.");
    const ScreenHeader &h = *state.header;
    return text + QLatin1Char(' ') + tr("Time base %1 per division.").arg(h.scale) +
           QLatin1Char(' ') + channel(QStringLiteral("CH1"), h.ch1Disp, h.ch1Scale, h.ch1Coupling) +
           QLatin1Char(' ') + channel(QStringLiteral("CH2"), h.ch2Disp, h.ch2Scale, h.ch2Coupling);
}
