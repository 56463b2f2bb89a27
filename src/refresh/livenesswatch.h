// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Whether the picture on screen is live. It is not when no refresh has succeeded for two
// refresh intervals, whatever the cause (no answer, late answers, answers that fail the size
// check), and at once when the link to the instrument is lost; it is live again only with
// the next good refresh, also after a replug. While the refresh is paused nothing is stale:
// the pause says so itself.
//
// It follows a RefreshFeed and a clock of its own (or one a test hands it); the window shows
// what it says.

#include <QObject>
#include <QString>

class RefreshFeed;
class SteadyClock;

class LivenessWatch : public QObject
{
    Q_OBJECT

public:
    // Why the picture is not live.
    enum class Reason {
        None,              // it is live
        LinkLost,          // the cable was pulled or the instrument switched off
        Reconnected,       // the instrument is back; no good refresh yet
        NoAnswer,          // the refreshes got no waveform answers at all
        LateAnswers,       // answers came after their read had given up: the link was out of step
        IncompleteAnswers, // the waveform answers failed the size check
        NoRefresh,         // no refresh has ended at all
    };
    Q_ENUM(Reason)

    static constexpr int kDefaultRefreshIntervalMs = 1000;

    // `clock`: the time it goes by; none: the machine's steady clock.
    explicit LivenessWatch(QObject *parent = nullptr, SteadyClock *clock = nullptr);

    // Listens to the feed's good and failed refreshes and to the link's loss and return.
    void watch(const RefreshFeed *feed);

    // The refresh's current interval: the picture is stale after two of them.
    void setRefreshInterval(int ms);
    int refreshInterval() const { return m_intervalMs; }
    // While paused nothing is marked stale.
    void setPaused(bool paused);

    // An emptying of the answer queue after a failed refresh found answers still waiting.
    void noteLateAnswers();

    bool isStale() const { return m_stale; }
    Reason reason() const { return m_stale ? m_reason : Reason::None; }
    // The mark's two lines for the current reason.
    QString title() const;
    QString note() const;

signals:
    // The picture became stale, or live again, or the reason changed.
    void changed();

private:
    void goodRefresh();
    void failedRefresh(const RefreshFeed *feed);
    void linkLost();
    void linkRestored();
    void overdue();
    void show(bool stale);
    void restartClock();

    // Its alarm runs out two intervals after the last good refresh.
    SteadyClock *m_clock;
    // The last good refresh (or the start, or the end of a pause): a failed refresh that
    // blocked the window past the alarm's time marks the picture itself, before the next
    // refresh can block it again.
    qint64 m_goodAt = 0;
    int m_intervalMs = kDefaultRefreshIntervalMs;
    bool m_paused = false;
    bool m_linkLost = false;
    bool m_hadPicture = false; // a good refresh has come since the start
    bool m_stale = false;
    // The cause the mark names, updated by every failure since the last good refresh.
    Reason m_reason = Reason::NoRefresh;
};
