// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Moving through the refreshes kept, in the main window: Alt+Left and Alt+Right one refresh
// back and on, Alt+End back to live (also in full screen and the detached display); the
// history bar under the display (`historySlider`, the time of the refresh shown, a "Live"
// button), shown while a refresh from before is; the mark over every display and in the screen
// reader's description; the status bar's note of how far back. While live, nothing of it shows.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DisplayDescriber;
class HistoryBrowser;
class HistoryScreenOverlay;
class QAction;
class QLabel;
class QMainWindow;
class QSlider;
class QStatusBar;
class QToolButton;
class QWidget;

class HistoryControls : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QMainWindow *window;
        QWidget *display;
        QStatusBar *statusBar;
        DisplayDescriber *describer; // may be null
    };

    HistoryControls(HistoryBrowser *browser, const Parts &parts);

    // Back, forward, live.
    QList<QAction *> actions() const { return {m_back, m_forward, m_live}; }
    // The screen reader's description carries the mark too.
    void setDescriber(DisplayDescriber *describer);
    // Lays the mark over another display's picture (full screen, the detached display) and
    // takes the keys there too.
    void markOver(QWidget *picture);

private:
    void follow();
    void updateActions();
    void updateMark();
    void followSlider(int value);

    HistoryBrowser *m_browser;
    Parts m_parts;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_live;
    QWidget *m_bar;
    QSlider *m_slider;
    QLabel *m_time;
    QLabel *m_position;
    QList<QPointer<HistoryScreenOverlay>> m_marks;
    // The mark's "37 s ago" grows while it shows.
    QTimer m_ageTimer;
    bool m_settingSlider = false;
};
