// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The time the liveness watch goes by: the machine's monotonic clock in milliseconds, with one
// single-shot alarm on a precise timer (never early: a coarse timer may fire 5 % before its
// time). A test hands a clock of its own that it moves by hand instead of waiting.
class SteadyClock : public QObject
{
    Q_OBJECT

public:
    explicit SteadyClock(QObject *parent = nullptr);

    // Milliseconds since an arbitrary start, never going back.
    virtual qint64 nowMs() const;
    // alarm() once, `ms` from now; a new start replaces the alarm that waits.
    virtual void startAlarm(int ms);
    virtual void stopAlarm();

signals:
    void alarm();

private:
    QElapsedTimer m_elapsed;
    QTimer m_alarm;
};
