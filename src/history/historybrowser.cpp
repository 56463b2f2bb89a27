// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "history/historybrowser.h"

#include "refresh/refreshfeed.h"
#include "state/instrumentsettings.h"

HistoryBrowser::HistoryBrowser(RefreshFeed *live, RefreshFeed *shown, InstrumentSettings *settings,
                               QObject *parent)
    : QObject(parent), m_liveFeed(live), m_shownFeed(shown), m_settings(settings)
{
    // The settings are kept by change: a refresh shares the last copy until one changes.
    if (m_settings)
        connect(m_settings, &InstrumentSettings::changed, this,
                [this] { m_settingsChanged = true; });
}

void HistoryBrowser::followLive()
{
    RefreshFeed *live = m_liveFeed;
    RefreshFeed *shown = m_shownFeed;
    connect(live, &RefreshFeed::refreshed, this, &HistoryBrowser::keep);
    connect(live, &RefreshFeed::refreshFailed, shown, [this] {
        const auto sizes = m_liveFeed->lastFailedSizes();
        m_shownFeed->publishFailure(sizes.first, sizes.second);
    });
    connect(live, &RefreshFeed::linkLost, shown, &RefreshFeed::publishLinkLost);
    connect(live, &RefreshFeed::linkRestored, shown, &RefreshFeed::publishLinkRestored);
    connect(live, &RefreshFeed::settingsSent, shown, &RefreshFeed::publishSettingsSent);
}

void HistoryBrowser::keep(const CycleSnapshot &snapshot)
{
    if (m_settings && m_settingsChanged) {
        m_settingsKept =
            std::make_shared<const InstrumentSettings::Snapshot>(m_settings->snapshot());
        m_settingsChanged = false;
    }
    m_history.append(snapshot, m_settingsKept);
    if (m_isLive) {
        m_shownFeed->publish(snapshot);
    } else if (!m_history.contains(m_shown)) {
        // The refresh shown is no longer kept: the oldest kept is shown in its place, so the
        // picture, the bar and the mark still name one refresh.
        show(m_history.firstSerial());
    }
    emit kept();
}

void HistoryBrowser::back()
{
    if (m_history.isEmpty())
        return;
    const qint64 from = shownSerial();
    show(qMax(m_history.firstSerial(), from - 1));
}

void HistoryBrowser::forward()
{
    if (m_isLive)
        return;
    if (m_shown >= m_history.lastSerial())
        goLive();
    else
        show(m_shown + 1);
}

void HistoryBrowser::goLive()
{
    if (m_isLive)
        return;
    m_isLive = true;
    m_shown = -1;
    // The latest refresh that came in meanwhile; nothing when the link has had none.
    if (m_liveFeed->last())
        m_shownFeed->publish(*m_liveFeed->last());
    emit positionChanged();
}

void HistoryBrowser::show(qint64 serial)
{
    if (!m_history.contains(serial))
        return;
    if (!m_isLive && serial == m_shown)
        return;
    const std::optional<CycleSnapshot> snapshot = m_history.snapshot(serial);
    if (!snapshot)
        return;
    m_isLive = false;
    m_shown = serial;
    m_shownFeed->publishPast(*snapshot);
    emit positionChanged();
}
