// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/livenessmarks.h"

#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "screen/stalescreenoverlay.h"
#include "screen/waitingscreenoverlay.h"

namespace LivenessMarks {

// Wires one feed to two overlays on the display: the watch's changes drive the stale mark, while
// the feed's own signal clears the waiting mark.
LivenessWatch *watch(RefreshFeed *feed, QWidget *display, QObject *parent)
{
    auto *stale = new StaleScreenOverlay(display);
    auto *liveness = new LivenessWatch(parent);
    liveness->watch(feed);
    // The overlay is the connection's context, so the lambda is not called once it is destroyed.
    QObject::connect(liveness, &LivenessWatch::changed, stale, [liveness, stale] {
        stale->setTexts(liveness->title(), liveness->note());
        stale->setStale(liveness->isStale());
    });
    auto *waiting = new WaitingScreenOverlay(display);
    QObject::connect(feed, &RefreshFeed::refreshed, waiting,
                     [waiting] { waiting->setWaiting(false); });
    return liveness;
}

} // namespace LivenessMarks
