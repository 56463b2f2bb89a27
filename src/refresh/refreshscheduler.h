// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Paces the live refresh: a fixed interval (1 s, 500 ms, 200 ms, 100 ms) or "as fast as the
// instrument answers", and a pause.
//
// The scheduler drives the window's refresh timer. Each timeout first starts the refresh
// (refreshDue()), then runs whatever else is connected to the timer's timeout (the connection
// watcher's look for a lost instrument). The refresh runs on the link's thread and reports its
// end with refreshEnded(); a refresh never starts while the last is still running:
//   - at a fixed interval the timer repeats; a tick that comes while a refresh runs is let
//     go, so a refresh longer than the interval delays the next one, it never overlaps it;
//   - as fast as the instrument answers, the timer is single-shot and restarted when the
//     refresh has ended, kAsFastGapMs later.
// While paused the timer keeps ticking once a second, but refreshDue() is not emitted: nothing
// is sent to the instrument, while the look for a lost instrument (a libusb device list, no
// exchange with the instrument) goes on. Resuming restarts the chosen pace with a full
// interval.
//
// Build the scheduler before anything else is connected to the timer's timeout, so the
// refresh comes first in each tick; connect refreshDue() to the refresh; then start().

#include <QObject>

#include <array>
#include <deque>

class QTimer;
class SteadyClock;

class RefreshScheduler : public QObject
{
    Q_OBJECT

public:
    // The interval that stands for "as fast as the instrument answers".
    static constexpr int kAsFast = 0;
    static constexpr int kDefaultIntervalMs = 1000;
    // The least time between the end of one refresh and the start of the next, as fast.
    static constexpr int kAsFastGapMs = 20;
    // The pace of the timer while paused: only the look for a lost instrument runs.
    static constexpr int kPausedTickMs = 1000;
    // What intervalChanged() reports for "as fast": a refresh is expected at least as often
    // as at the default rate (a refresh of a silent instrument may take seconds, and the
    // pace follows the instrument, so there is no shorter promise to make).
    static constexpr int kAsFastNominalMs = kDefaultIntervalMs;
    // How many refresh starts the achieved rate is measured over.
    static constexpr int kRateWindow = 10;

    // Every pace offered, in the order of the rate lists: 1 s, 500 ms, 200 ms, 100 ms, as fast.
    static constexpr std::array<int, 5> kRates = {kDefaultIntervalMs, 500, 200, 100, kAsFast};

    // `clock`: the time the achieved rate is measured by; none: the machine's steady clock.
    explicit RefreshScheduler(QTimer *drive, QObject *parent = nullptr,
                              SteadyClock *clock = nullptr);

    // Starts the timer at the chosen pace (or the paused tick).
    void start();

    // kDefaultIntervalMs, 500, 200, 100 or kAsFast; any other value is ignored.
    void setInterval(int ms);
    int interval() const { return m_interval; }
    // The interval a follower may expect between refreshes: interval(), or
    // kAsFastNominalMs for "as fast".
    int effectiveInterval() const;
    static bool isKnownInterval(int ms);

    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // While hurried (a sweep measures), refreshes run as fast as the instrument answers
    // whatever interval is chosen; the chosen interval stays what interval() says and comes
    // back when the hurry ends. A pause still holds.
    void setHurried(bool hurried);
    bool isHurried() const { return m_hurried; }

    // The refresh that refreshDue() started has ended (with or without a picture).
    void refreshEnded();
    bool isRefreshing() const { return m_refreshing; }

    // Refreshes per second, measured over the last kRateWindow refresh starts; 0 before two
    // starts at the current pace.
    double achievedRate() const;

signals:
    // Start one refresh now; refreshEnded() tells when it has ended.
    void refreshDue();
    // The pace changed; ms is effectiveInterval().
    void intervalChanged(int ms);
    void pausedChanged(bool paused);
    // A new measurement of the achieved rate (also 0 when the pace changed or paused).
    void achievedRateChanged(double refreshesPerSecond);

private:
    void onTick();
    void applyPace();
    void forgetRate();

    QTimer *m_drive;
    bool asFast() const { return m_interval == kAsFast || m_hurried; }

    int m_interval = kDefaultIntervalMs;
    bool m_paused = false;
    bool m_hurried = false;
    bool m_started = false;
    bool m_refreshing = false;
    SteadyClock *m_clock;
    std::deque<qint64> m_starts; // ms on m_clock of the last refresh starts
};
