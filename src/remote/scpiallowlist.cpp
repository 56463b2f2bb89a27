// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/scpiallowlist.h"

bool ScpiAllowList::add(const QString &network)
{
    const QString text = network.trimmed();
    QPair<QHostAddress, int> subnet;
    if (text.contains(QLatin1Char('/'))) {
        subnet = QHostAddress::parseSubnet(text);
    } else {
        const QHostAddress address(text);
        if (!address.isNull())
            subnet = {address, address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
    }
    if (subnet.first.isNull() || subnet.second < 0)
        return false;
    m_networks.append(subnet);
    return true;
}

bool ScpiAllowList::admits(const QHostAddress &address) const
{
    // A client of an IPv6 socket reaching it over IPv4 shows as ::ffff:a.b.c.d.
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    const QHostAddress plain = mapped ? QHostAddress(ipv4) : address;
    if (plain.isLoopback())
        return true;
    for (const auto &network : m_networks) {
        if (plain.isInSubnet(network))
            return true;
    }
    return false;
}
