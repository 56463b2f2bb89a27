// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/eventloopprobe.h"

#include <QEvent>
#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The system calls a window thread standing still is likely to be in (their numbers on
// x86-64; elsewhere the number is given).
QByteArray syscallName(const QByteArray &number)
{
#if defined(__x86_64__)
    static const std::pair<int, const char *> kNames[] = {
        {0, "read"},         {1, "write"},
        {3, "close"},        {7, "poll"},
        {16, "ioctl"},       {35, "nanosleep"},
        {44, "sendto"},      {45, "recvfrom"},
        {46, "sendmsg"},     {47, "recvmsg"},
        {74, "fsync"},       {75, "fdatasync"},
        {202, "futex"},      {230, "clock_nanosleep"},
        {232, "epoll_wait"}, {271, "ppoll"},
    };
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok)
        return number;
    for (const auto &[known, name] : kNames)
        if (known == value)
            return name;
#endif
    return "syscall " + number;
}

} // namespace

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
    if (parent)
        parent->installEventFilter(this);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopProbe::tick);
    m_timer.start(kTickMs);
    m_clock.start();
    m_dirty = true; // the watcher writes the first figures
    const int windowThread = int(::syscall(SYS_gettid));
    m_watcher = std::thread([this, windowThread] { watch(windowThread); });
}

EventLoopProbe::~EventLoopProbe()
{
    m_stopping = true;
    m_watcher.join();
    write();
    if (m_schedstat >= 0)
        ::close(m_schedstat);
}

bool EventLoopProbe::eventFilter(QObject *watched, QEvent *event)
{
    // The window is asked to close: the measuring ends before anything of the closing runs
    // on into a turn of its own.
    if (watched == parent() && event->type() == QEvent::Close && m_timer.isActive()) {
        m_timer.stop();
        m_measuring = false;
    }
    return QObject::eventFilter(watched, event);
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

void EventLoopProbe::watch(int windowThread)
{
    const QByteArray path = "/proc/self/task/" + QByteArray::number(windowThread) + "/syscall";
    qint64 sampledTick = -1;
    int samplesThisGap = 0;
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The file is written here, never on the window thread: closing a file just truncated
        // and rewritten can wait for the disk (ext4 flushes it), which would be a gap of the
        // probe's own making.
        if (m_dirty.exchange(false))
            write();
        if (!m_measuring)
            continue;
        const qint64 lastTick = m_lastTickMs;
        const qint64 standing = m_clock.elapsed() - lastTick;
        if (standing < kSampleAfterMs)
            continue;
        if (sampledTick != lastTick) {
            sampledTick = lastTick;
            samplesThisGap = 0;
        }
        if (++samplesThisGap > 8)
            continue;
        QFile file(QString::fromLatin1(path));
        QByteArray what = "unknown";
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = file.readAll().simplified().split(' ');
            if (fields.value(0) == "running")
                what = "running";
            else if (fields.value(0) == "-1")
                what = "blocked outside a system call";
            else if (!fields.isEmpty())
                what = syscallName(fields.at(0)) + " (fd or address " + fields.value(1) + ")";
        }
        std::lock_guard lock(m_mutex);
        m_samples +=
            (m_samples.isEmpty() ? "" : "; ") + QByteArray::number(standing) + " ms: " + what;
    }
}

void EventLoopProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    m_lastTickMs = now;
    std::lock_guard lock(m_mutex);
    QByteArray during;
    during.swap(m_samples);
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
        if (waitKnown && ownGap > m_longestOwnMs) {
            m_longestOwnMs = ownGap;
            m_longestOwnDuring = during;
        }
        m_dirty = true;
    }
}

void EventLoopProbe::write()
{
    QByteArray text;
    {
        std::lock_guard lock(m_mutex);
        text = "longest gap: " + QByteArray::number(m_longestMs) +
               " ms\nended at: " + QByteArray::number(m_longestEndedMs) +
               " ms after the probe started\n";
        if (m_lastWaitNs >= 0)
            text += "longest own gap: " + QByteArray::number(m_longestOwnMs) + " ms\n";
        if (!m_longestOwnDuring.isEmpty())
            text += "during it: " + m_longestOwnDuring + "\n";
    }
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}
