// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/eventloopprobe.h"

#include <QFile>

void EventLoopProbe::startIfAsked(QObject *parent)
{
    const QString path = qEnvironmentVariable(kVariable);
    if (!path.isEmpty())
        new EventLoopProbe(path, parent);
}

EventLoopProbe::EventLoopProbe(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopProbe::tick);
    m_timer.start(kTickMs);
    m_clock.start();
    write();
}

EventLoopProbe::~EventLoopProbe()
{
    write();
}

void EventLoopProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 gap = now - m_lastMs - kTickMs;
    m_lastMs = now;
    if (gap > m_longestMs) {
        m_longestMs = gap;
        m_longestEndedMs = now;
        write();
    }
}

void EventLoopProbe::write() const
{
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("longest gap: " + QByteArray::number(m_longestMs) + " ms\nended at: " +
                   QByteArray::number(m_longestEndedMs) + " ms after the probe started\n");
}
