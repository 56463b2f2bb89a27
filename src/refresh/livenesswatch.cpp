// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "refresh/livenesswatch.h"

#include "refresh/refreshfeed.h"
#include "refresh/steadyclock.h"

LivenessWatch::LivenessWatch(QObject *parent, SteadyClock *clock)
    : QObject(parent), m_clock(clock ? clock : new SteadyClock(this))
{
    connect(m_clock, &SteadyClock::alarm, this, &LivenessWatch::overdue);
    restartClock();
}

void LivenessWatch::watch(const RefreshFeed *feed)
{
    connect(feed, &RefreshFeed::refreshed, this, &LivenessWatch::goodRefresh);
    connect(feed, &RefreshFeed::refreshFailed, this, [this, feed] { failedRefresh(feed); });
    connect(feed, &RefreshFeed::linkLost, this, &LivenessWatch::linkLost);
    connect(feed, &RefreshFeed::linkRestored, this, &LivenessWatch::linkRestored);
}

void LivenessWatch::setRefreshInterval(int ms)
{
    if (ms <= 0 || ms == m_intervalMs)
        return;
    m_intervalMs = ms;
    // Counted afresh at the new rate, so a change of rate alone never marks the picture.
    if (!m_stale)
        restartClock();
}

void LivenessWatch::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        m_clock->stopAlarm();
        show(false);
        return;
    }
    // Resumed: a lost link is marked at once, anything else after two intervals without a
    // good refresh.
    restartClock();
    if (m_linkLost) {
        m_reason = Reason::LinkLost;
        show(true);
    }
}

void LivenessWatch::noteLateAnswers()
{
    if (m_linkLost)
        return;
    m_reason = Reason::LateAnswers;
    if (m_stale)
        emit changed();
}

void LivenessWatch::goodRefresh()
{
    m_linkLost = false;
    m_hadPicture = true;
    m_reason = Reason::NoRefresh;
    restartClock();
    show(false);
}

void LivenessWatch::failedRefresh(const RefreshFeed *feed)
{
    if (m_linkLost)
        return; // the lost link is the reason, whatever the refreshes get meanwhile
    const auto [ch1Size, ch2Size] = feed->lastFailedSizes();
    // The two waveform reads got answers of different sizes: the instrument answers, but out
    // of step with the queries (an answer that came after its read had given up was taken by
    // a later read: one read then gets nothing, the header's answer or another channel's).
    // An instrument that cuts or pads its answers does so to both channels alike.
    const bool late = ch1Size != ch2Size;
    const Reason reason = ch1Size == 0 && ch2Size == 0 ? Reason::NoAnswer
                          // Out of step once seen stays the reason until the next good refresh.
                          : late || m_reason == Reason::LateAnswers ? Reason::LateAnswers
                                                                    : Reason::IncompleteAnswers;
    const bool changedReason = reason != m_reason;
    m_reason = reason;
    if (!m_stale && !m_paused && m_clock->nowMs() - m_goodAt >= 2 * m_intervalMs)
        show(true);
    else if (m_stale && changedReason)
        emit changed();
}

void LivenessWatch::linkLost()
{
    m_linkLost = true;
    m_reason = Reason::LinkLost;
    if (m_paused)
        return;
    if (m_stale)
        emit changed(); // a picture already stale for another reason now names the lost link
    else
        show(true);
}

void LivenessWatch::linkRestored()
{
    m_linkLost = false;
    // Still stale: only a good refresh from the instrument that is back makes it live.
    m_reason = Reason::Reconnected;
    restartClock();
    if (m_stale)
        emit changed();
}

void LivenessWatch::overdue()
{
    if (m_paused)
        return;
    show(true);
}

void LivenessWatch::show(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    emit changed();
}

void LivenessWatch::restartClock()
{
    m_goodAt = m_clock->nowMs();
    if (!m_paused)
        m_clock->startAlarm(2 * m_intervalMs);
}

QString LivenessWatch::title() const
{
    return reason() == Reason::LinkLost ? tr("Disconnected") : tr("Not live");
}

QString LivenessWatch::note() const
{
    // Until a picture has come, there is no last picture to speak of.
    if (!m_hadPicture) {
        switch (reason()) {
        case Reason::None:
            return {};
        case Reason::NoAnswer:
            return tr("No picture from the instrument yet - the instrument does not answer");
        case Reason::IncompleteAnswers:
            return tr("No picture from the instrument yet - incomplete answers from the "
                      "instrument");
        case Reason::LinkLost:
            return tr("No picture from the instrument yet - the link was lost");
        case Reason::NoRefresh:
            return tr("No picture from the instrument yet");
        case Reason::Reconnected:
        case Reason::LateAnswers:
            break;
        }
    }
    switch (reason()) {
    case Reason::None:
        return {};
    case Reason::LinkLost:
        return tr("Last picture before the link was lost - not live");
    case Reason::Reconnected:
        return tr("Reconnected - waiting for the first picture");
    case Reason::NoAnswer:
        return tr("The instrument does not answer - last picture, not live");
    case Reason::LateAnswers:
        return tr("Late answers - the link is catching up - not live");
    case Reason::IncompleteAnswers:
        return tr("Incomplete answers from the instrument - last picture, not live");
    case Reason::NoRefresh:
        break;
    }
    return tr("No new picture from the instrument - not live");
}
