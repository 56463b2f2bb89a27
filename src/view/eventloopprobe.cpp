// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/eventloopprobe.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

void EventLoopProbe::startIfAsked(QObject *parent)
{
    const QString path = qEnvironmentVariable(kVariable);
    if (!path.isEmpty())
        new EventLoopProbe(path, parent);
}

EventLoopProbe::EventLoopProbe(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    m_schedstat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    m_lastWaitNs = runQueueWaitNs();
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopProbe::tick);
    m_timer.start(kTickMs);
    m_clock.start();
    write();
}

EventLoopProbe::~EventLoopProbe()
{
    write();
    if (m_schedstat >= 0)
        ::close(m_schedstat);
}

qint64 EventLoopProbe::runQueueWaitNs() const
{
    // "<ns on a processor> <ns waiting on the run queue> <time slices>"
    if (m_schedstat < 0)
        return -1;
    char text[96];
    const ssize_t n = ::pread(m_schedstat, text, sizeof text - 1, 0);
    if (n <= 0)
        return -1;
    const QList<QByteArray> fields = QByteArray(text, n).simplified().split(' ');
    bool ok = false;
    const qint64 wait = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : -1;
    return ok ? wait : -1;
}

void EventLoopProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 gap = now - m_lastMs - kTickMs;
    m_lastMs = now;
    const qint64 waitNs = runQueueWaitNs();
    const bool waitKnown = waitNs >= 0 && m_lastWaitNs >= 0;
    const qint64 ownGap = waitKnown ? gap - (waitNs - m_lastWaitNs) / 1000000 : gap;
    m_lastWaitNs = waitNs;
    if (gap > m_longestMs || (waitKnown && ownGap > m_longestOwnMs)) {
        if (gap > m_longestMs) {
            m_longestMs = gap;
            m_longestEndedMs = now;
        }
        if (waitKnown)
            m_longestOwnMs = qMax(m_longestOwnMs, ownGap);
        write();
    }
}

void EventLoopProbe::write() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("longest gap: " + QByteArray::number(m_longestMs) + " ms\nended at: " +
               QByteArray::number(m_longestEndedMs) + " ms after the probe started\n");
    if (m_lastWaitNs >= 0)
        file.write("longest own gap: " + QByteArray::number(m_longestOwnMs) + " ms\n");
}
