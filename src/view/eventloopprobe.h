// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// How long the window's event loop went without a turn: with LARKVANE_EVENT_LOOP_PROBE set to
// a file's path, a precise timer ticks every kTickMs and the longest gap between two ticks
// beyond that is written to the file, as "longest gap: N ms" (renewed as it grows, and at the
// end). For tests and measurements of a window that must never freeze; without the variable
// nothing runs.
//
// On a loaded machine a gap also holds time the window thread was ready but waited for a
// processor. Where Linux reports that wait (/proc/thread-self/schedstat), the file has a second
// figure, "longest own gap: N ms": the longest gap less that wait, which is what the program
// itself spent running or blocked. While a gap lasts over kSampleAfterMs, a watcher thread
// notes what the window thread is doing (its system call, from /proc), and the file names it
// for the longest own gap: "during it: ...".
//
// Measured from the probe's start until the window is asked to close: what closing does (the
// window's place kept, which waits for the disk) is no standing still of a window in use.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

class EventLoopProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 5;
    static constexpr int kSampleAfterMs = 40;
    static constexpr const char *kVariable = "LARKVANE_EVENT_LOOP_PROBE";

    // Starts a probe owned by parent when the variable names a file.
    static void startIfAsked(QObject *parent);

    EventLoopProbe(const QString &path, QObject *parent);
    ~EventLoopProbe() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    // Writes the figures; on the watcher thread, or at the end.
    void write();
    // The window thread's total wait for a processor so far, in ns; -1 where unknown.
    qint64 runQueueWaitNs() const;
    // On the watcher thread: while the loop stands still, what the window thread is doing.
    void watch(int windowThread);

    QString m_path;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    // The figures, written by the window thread and read by the watcher's write().
    std::mutex m_mutex;
    qint64 m_longestEndedMs = 0; // when the longest gap ended, on the probe's clock
    qint64 m_longestMs = 0;
    int m_schedstat = -1; // the window thread's /proc/thread-self/schedstat, kept open
    qint64 m_lastWaitNs = -1;
    qint64 m_longestOwnMs = 0;
    QByteArray m_longestOwnDuring; // what the window thread was seen doing in that gap

    std::atomic<qint64> m_lastTickMs{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_measuring{true};
    std::atomic<bool> m_dirty{false}; // the figures changed since the file was written
    QByteArray m_samples;             // of the gap now running, guarded by m_mutex
    std::thread m_watcher;
};
