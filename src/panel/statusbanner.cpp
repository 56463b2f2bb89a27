// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/statusbanner.h"

#include "identity/appidentity.h"
#include "link/instrumentlink.h"
#include "refresh/refreshfeed.h"

#include <QStatusBar>

StatusBanner::StatusBanner(QStatusBar *statusBar) : QObject(statusBar), m_statusBar(statusBar)
{
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (message.isEmpty())
            show();
    });
}

void StatusBanner::setIdentity(const QString &identity)
{
    m_identity = identity;
    m_askedAgain = false;
    show();
}

void StatusBanner::askAgainWhenMissing(RefreshFeed *feed, InstrumentLink *link)
{
    connect(feed, &RefreshFeed::refreshed, this, [this, link] {
        if (!m_identity.isEmpty() || m_askedAgain)
            return;
        m_askedAgain = true;
        link->submit({QByteArrayLiteral("*IDN?")}, this,
                     [this](const InstrumentLink::Outcome &done) {
                         m_identity = QString::fromLatin1(done.answer(0));
                         show();
                     });
    });
}

void StatusBanner::show()
{
    m_statusBar->showMessage(QString(AppIdentity::kApplicationVersion) + QStringLiteral(" - ") +
                             QStringLiteral(__DATE__) + QStringLiteral(" - ") +
                             (m_identity.isEmpty() ? tr("identity not reported") : m_identity) +
                             QStringLiteral(" - ") + QString(AppIdentity::kWebAddress));
}
