// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Which refresh the views show: the instrument's latest (live) or one kept from before. Every
// good refresh of the live feed is kept in the history; while live it is handed on to the
// shown feed, which the picture, the measurements, the analysis and the export follow. Moving
// back shows a kept refresh there instead (RefreshFeed::publishPast) while the live refreshes
// go on behind it and are kept. The pages, the liveness watch and the logs follow the live
// feed and never see a refresh from before. What the live feed says besides its refreshes (a
// failed refresh, the link lost or back, settings sent) is handed on as it comes.

#include "history/refreshhistory.h"

#include "instrument/cyclesnapshot.h"

#include <QObject>

#include <functional>

class InstrumentSettings;
class RefreshFeed;

class HistoryBrowser : public QObject
{
    Q_OBJECT

public:
    // `settings` (may be null) is the settings model whose values are kept with each refresh.
    HistoryBrowser(RefreshFeed *live, RefreshFeed *shown, InstrumentSettings *settings,
                   QObject *parent = nullptr);

    // From here on, each live refresh is kept and (while live) handed on; connected after
    // the live feed's other followers, so that the settings they learn from it are kept with it.
    void followLive();

    RefreshHistory &history() { return m_history; }
    const RefreshHistory &history() const { return m_history; }

    bool isLive() const { return m_isLive; }
    // The serial of the refresh shown: the newest kept while live.
    qint64 shownSerial() const { return m_isLive ? m_history.lastSerial() : m_shown; }
    // How many refreshes the one shown lies behind the newest kept (0 while live).
    qint64 refreshesBack() const { return m_isLive ? 0 : m_history.lastSerial() - m_shown; }

public slots:
    // One refresh back; from live, the one before the latest.
    void back();
    // One refresh on; past the newest kept, live again.
    void forward();
    void goLive();
    // A kept refresh; the newest kept is shown as one from before.
    void show(qint64 serial);

signals:
    // Live or not, or another refresh shown.
    void positionChanged();
    // A refresh was kept (the range of serials may have moved).
    void kept();

private:
    void keep(const CycleSnapshot &snapshot);

    RefreshFeed *m_liveFeed;
    RefreshFeed *m_shownFeed;
    InstrumentSettings *m_settings;
    RefreshHistory m_history;
    RefreshHistory::Settings m_settingsKept;
    bool m_settingsChanged = true;
    bool m_isLive = true;
    qint64 m_shown = -1;
};
