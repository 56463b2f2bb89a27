// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measurewindow/measurementswindow.h"

#include <QObject>
#include <QPointer>

class CursorModel;
class LivenessWatch;
class QAbstractButton;
class QAction;
class QStatusBar;
class QWidget;
class RefreshFeed;

// The Measurements window, built when Ctrl+M, the display's context menu or the MISC page's
// button first opens it (a program that never opens it carries none of it): kept in its place
// or opened beside the main window, following the liveness of the picture, its controls named
// for a screen reader, the math channel's measurements from mathSource, and the measurement
// log on its "Record..." button.
class MeasurementsOpener : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        // The refresh shown (the live one, or one from before): what the window measures.
        RefreshFeed *feed;
        // The instrument's own refreshes: what the log writes.
        RefreshFeed *liveFeed;
        CursorModel *cursors;
        const LivenessWatch *liveness;
        QWidget *mainWindow;
        QWidget *display;
        QStatusBar *statusBar;
    };

    // action: Ctrl+M, anywhere in mainWindow; button: the MISC page's.
    // mathSource: the math channel's measurements; mathTraceSource: its values for the
    // cursors' readout.
    MeasurementsOpener(const Parts &parts, QAction *action, QAbstractButton *button,
                       MeasurementsWindow::MathSource mathSource,
                       MeasurementsWindow::MathTraceSource mathTraceSource = {});

    void open();

private:
    Parts m_parts;
    MeasurementsWindow::MathSource m_mathSource;
    MeasurementsWindow::MathTraceSource m_mathTraceSource;
    QPointer<MeasurementsWindow> m_window;
};
