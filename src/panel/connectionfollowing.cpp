// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/connectionfollowing.h"

#include "link/instrumentlink.h"
#include "panel/statusbanner.h"
#include "refresh/refreshfeed.h"
#include "screen/connectionindicator.h"

#include <QStatusBar>

namespace ConnectionFollowing {

void follow(InstrumentLink *link, RefreshFeed *feed, StatusBanner *banner, QStatusBar *statusBar)
{
    auto *indicator = new ConnectionIndicator(statusBar);
    statusBar->addPermanentWidget(indicator);
    QObject::connect(link, &InstrumentLink::lost, indicator, [indicator, feed] {
        indicator->showConnected(false);
        feed->publishLinkLost();
    });
    // Replugged: the link has opened the instrument again and identified it as at start.
    QObject::connect(link, &InstrumentLink::restored, indicator,
                     [indicator, feed, banner](const QString &identity) {
                         banner->setIdentity(identity);
                         indicator->showConnected(true);
                         feed->publishLinkRestored(identity);
                     });
}

} // namespace ConnectionFollowing
