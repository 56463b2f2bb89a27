// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/displayroom.h"

#include "refresh/refreshscheduler.h"
#include "screen/pausedscreenoverlay.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"
#include "view/displaymenu.h"
#include "view/displaywindows.h"
#include "view/livedisplay.h"
#include "view/pagekeys.h"
#include "view/refreshcontrols.h"
#include "view/windowfit.h"

#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace DisplayRoom {

LiveDisplay *build(const Parts &parts)
{
    QMainWindow *window = parts.window;
    auto *paused = new PausedScreenOverlay(parts.display);
    QObject::connect(parts.scheduler, &RefreshScheduler::pausedChanged, paused,
                     &PausedScreenOverlay::setPaused);
    auto *rates =
        new RefreshControls(parts.scheduler, parts.rates, parts.pause, parts.statusBar, window);
    rates->followPictures(parts.feed, parts.liveness);
    auto *menu = new DisplayMenu(parts.display, window);
    auto *views = new DisplayWindows(parts.display, parts.shownFeed, parts.scheduler, menu, window);
    views->setPauseAction(rates->pauseAction());
    views->followLiveness(parts.liveness);
    views->setCursorModel(parts.cursors);
    views->addOverlay(parts.drawMathOver);
    auto *live = new LiveDisplay(parts.display, window);
    live->setOtherViewShown([views] { return views->anyViewShown(); });
    menu->addEntries({rates->rateMenuAction(), rates->pauseAction(), views->fullScreenAction(),
                      views->detachAction()});
    menu->addEntries(parts.menuEntries);
    // Clicked, the display takes the keyboard: Space then pauses.
    parts.display->setFocusPolicy(Qt::ClickFocus);
    rates->addPauseKey(parts.display, Qt::WidgetShortcut);
    addPageKeys(parts.pages, window);

    new WindowFit(window, parts.display, parts.scrollArea);
    new WindowGeometryKeeper(window, Settings::mainWindowGroup());
    // Once the window is up: full screen and the detached display, when kept.
    QTimer::singleShot(0, views, &DisplayWindows::restoreKept);
    return live;
}

} // namespace DisplayRoom
