// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QList>

#include <functional>

class CursorModel;
class LiveDisplay;
class LivenessWatch;
class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolBox;
class QWidget;
class RefreshFeed;
class RefreshScheduler;

// The display and the window around it, built for the main window: the mark over a paused
// picture, the refresh rate and pause, the display's menu, full screen and the detached display
// (with the cursors and the math trace over them), the display drawing each refresh's picture,
// the window fitted to a small screen, the page keys and the window's place kept.
namespace DisplayRoom {

struct Parts
{
    QMainWindow *window;
    QLabel *display;
    QScrollArea *scrollArea;
    QToolBox *pages;
    QComboBox *rates;
    QPushButton *pause;
    QStatusBar *statusBar;
    // The instrument's refreshes (the achieved rate) and the refresh the display shows.
    RefreshFeed *feed;
    RefreshFeed *shownFeed;
    RefreshScheduler *scheduler;
    LivenessWatch *liveness;
    CursorModel *cursors;
    // Draws what else the display has over it (the trigger level, the math trace, the history
    // mark) over a full-screen or detached view's picture.
    std::function<void(QWidget *picture)> drawMathOver;
    // The display menu's entries after its own (rate, pause, full screen, detach).
    QList<QAction *> menuEntries;
};

// Returns the display that draws each refresh's picture; it follows the feed once connected.
LiveDisplay *build(const Parts &parts);

} // namespace DisplayRoom
