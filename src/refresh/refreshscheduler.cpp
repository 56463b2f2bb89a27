// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "refresh/refreshscheduler.h"

#include "refresh/steadyclock.h"

#include <QTimer>

#include <algorithm>

RefreshScheduler::RefreshScheduler(QTimer *drive, QObject *parent, SteadyClock *clock)
    : QObject(parent), m_drive(drive), m_clock(clock ? clock : new SteadyClock(this))
{
    connect(m_drive, &QTimer::timeout, this, &RefreshScheduler::onTick);
}

void RefreshScheduler::start()
{
    m_started = true;
    applyPace();
}

bool RefreshScheduler::isKnownInterval(int ms)
{
    return std::find(kRates.begin(), kRates.end(), ms) != kRates.end();
}

int RefreshScheduler::effectiveInterval() const
{
    return m_interval == kAsFast ? kAsFastNominalMs : m_interval;
}

void RefreshScheduler::setInterval(int ms)
{
    if (!isKnownInterval(ms) || ms == m_interval)
        return;
    m_interval = ms;
    forgetRate();
    if (m_started && !m_paused)
        applyPace();
    emit intervalChanged(effectiveInterval());
}

void RefreshScheduler::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    forgetRate();
    if (m_started)
        applyPace();
    emit pausedChanged(m_paused);
}

void RefreshScheduler::setHurried(bool hurried)
{
    if (hurried == m_hurried)
        return;
    m_hurried = hurried;
    forgetRate();
    // A tick while a refresh runs is let go; as fast, its end starts the next.
    if (m_started && !m_paused)
        applyPace();
}

double RefreshScheduler::achievedRate() const
{
    if (m_starts.size() < 2)
        return 0.0;
    const qint64 span = m_starts.back() - m_starts.front();
    if (span <= 0)
        return 0.0;
    return double(m_starts.size() - 1) * 1000.0 / double(span);
}

void RefreshScheduler::applyPace()
{
    if (m_paused) {
        m_drive->setSingleShot(false);
        m_drive->start(kPausedTickMs);
    } else if (asFast()) {
        // A coarse timer may fire a little early; the gap is a least.
        m_drive->setTimerType(Qt::PreciseTimer);
        m_drive->setSingleShot(true);
        m_drive->start(kAsFastGapMs);
    } else {
        m_drive->setTimerType(Qt::CoarseTimer);
        m_drive->setSingleShot(false);
        m_drive->start(m_interval);
    }
}

void RefreshScheduler::forgetRate()
{
    const bool had = m_starts.size() >= 2;
    m_starts.clear();
    if (had)
        emit achievedRateChanged(0.0);
}

void RefreshScheduler::onTick()
{
    if (m_paused)
        return; // nothing is sent; the look for a lost instrument follows on the same tick
    if (m_refreshing)
        return; // the last refresh still waits on the instrument: this tick is let go

    m_starts.push_back(m_clock->nowMs());
    while (m_starts.size() > size_t(kRateWindow))
        m_starts.pop_front();
    if (m_starts.size() >= 2)
        emit achievedRateChanged(achievedRate());

    m_refreshing = true;
    emit refreshDue();
}

void RefreshScheduler::refreshEnded()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    // Paused, or the pace changed, while the refresh ran: the pace is already set.
    if (asFast() && !m_paused && m_drive->isSingleShot() && !m_drive->isActive())
        m_drive->start(kAsFastGapMs);
}
