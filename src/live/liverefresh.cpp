// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "live/liverefresh.h"

#include "refresh/refreshcycle.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"

#include <QDateTime>
#include <QDebug>

LiveRefresh::LiveRefresh(InstrumentLink *link, RefreshFeed *feed, RefreshScheduler *scheduler,
                         std::function<QString()> identity, QObject *parent)
    : QObject(parent), m_link(link), m_feed(feed), m_scheduler(scheduler),
      m_identity(std::move(identity))
{}

void LiveRefresh::start()
{
    m_link->submitRefresh(RefreshCycle::commands(), this,
                          [this](const InstrumentLink::Outcome &done) { finish(done); });
}

void LiveRefresh::finish(const InstrumentLink::Outcome &done)
{
    qDebug() << QString::number(done.elapsedMs) + QStringLiteral(" ms");

    QList<QByteArray> answers;
    for (const InstrumentLink::Exchange &exchange : done.exchanges)
        answers.append(exchange.answer);
    const RefreshCycle::Result result =
        RefreshCycle::read(answers, m_identity(), QDateTime::currentDateTime());
    if (result.snapshot) {
        m_feed->publish(*result.snapshot);
    } else {
        qDebug() << result.ch1Size << result.ch2Size;
        m_feed->publishFailure(result.ch1Size, result.ch2Size);
    }
    m_scheduler->refreshEnded();
}
