// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "link/instrumentlink.h"

#include <QObject>
#include <QString>

#include <functional>

class RefreshFeed;
class RefreshScheduler;

// One refresh of the live view, from the scheduler's tick to the feed: the four queries as one
// job of the link (ahead of waiting jobs, so nothing comes between them; the window carries on
// while the instrument answers), their answers read and size-checked (RefreshCycle), the
// snapshot or the failure published on the feed, and the scheduler told that the refresh has
// ended. Whatever shows a refresh (the picture among them) follows the feed.
class LiveRefresh : public QObject
{
    Q_OBJECT

public:
    // identity: the instrument's "*IDN?" answer each snapshot carries (an export names it).
    LiveRefresh(InstrumentLink *link, RefreshFeed *feed, RefreshScheduler *scheduler,
                std::function<QString()> identity, QObject *parent = nullptr);

    // A new tick: the refresh's job goes into the link's queue.
    void start();

private:
    void finish(const InstrumentLink::Outcome &done);

    InstrumentLink *m_link;
    RefreshFeed *m_feed;
    RefreshScheduler *m_scheduler;
    std::function<QString()> m_identity;
};
