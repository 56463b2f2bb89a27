// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The networks whose clients the SCPI server admits. Loopback (127.0.0.0/8 and ::1, also as
// an IPv4-mapped IPv6 address) is always admitted; further networks are added as
// "192.168.1.0/24" or "::1/128" (a bare address is a network of one).

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

class ScpiAllowList
{
public:
    // False (and nothing added) when the text is not a network.
    bool add(const QString &network);
    bool admits(const QHostAddress &address) const;

private:
    QList<QPair<QHostAddress, int>> m_networks;
};
