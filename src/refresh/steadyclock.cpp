// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "refresh/steadyclock.h"

SteadyClock::SteadyClock(QObject *parent) : QObject(parent)
{
    m_elapsed.start();
    m_alarm.setSingleShot(true);
    m_alarm.setTimerType(Qt::PreciseTimer);
    connect(&m_alarm, &QTimer::timeout, this, &SteadyClock::alarm);
}

qint64 SteadyClock::nowMs() const
{
    return m_elapsed.elapsed();
}

void SteadyClock::startAlarm(int ms)
{
    m_alarm.start(ms);
}

void SteadyClock::stopAlarm()
{
    m_alarm.stop();
}
