// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/connectionindicator.h"

ConnectionIndicator::ConnectionIndicator(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("connectionIndicator"));
    setText(tr("Disconnected"));
    setToolTip(tr("The instrument is not connected. Larkvane reconnects by itself as soon as "
                  "it is plugged in again."));
    // Stands out from the style sheet's status bar at a glance.
    setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #c62828; "
                                 "font-weight: bold; padding: 0px 8px; }"));
    hide();
}

void ConnectionIndicator::showConnected(bool connected)
{
    setVisible(!connected);
}
