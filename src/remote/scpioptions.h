// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// How the SCPI server was asked for on the command line.

#include <QString>
#include <QStringList>

struct ScpiOptions
{
    int port = -1; // -1: not asked for; 0: a free port
    QString listen = QStringLiteral("127.0.0.1");
    QStringList allow;

    bool isOn() const { return port >= 0; }
};
