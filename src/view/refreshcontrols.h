// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The refresh rate and the pause, in every place the user can set them, kept in step with one
// another and with the scheduler: the MISC page's drop-down list and "Pause" button, the
// display menu's "Refresh Rate" entries and "Pause", and Space on a display. The achieved
// rate is shown in the status bar. The chosen rate is kept between runs (the pause is not).

#include <QObject>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;
class LivenessWatch;
class PictureRate;
class RefreshFeed;
class RefreshScheduler;

class RefreshControls : public QObject
{
    Q_OBJECT

public:
    // Sets the scheduler to the kept rate (the combo box's first item, 1 s, when none is kept).
    RefreshControls(RefreshScheduler *scheduler, QComboBox *rates, QPushButton *pause,
                    QStatusBar *statusBar, QObject *parent);

    // "Refresh Rate", a submenu of the five rates, one checked.
    QAction *rateMenuAction() const { return m_rateMenuAction; }
    // "Pause", checkable; Space on a display toggles it.
    QAction *pauseAction() const { return m_pauseAction; }
    // Space toggles the pause while `display` (context Qt::WidgetShortcut) or its window
    // (Qt::WindowShortcut) has the keyboard focus.
    void addPauseKey(QWidget *display, Qt::ShortcutContext context);

    // The status bar's text for a measured rate, and while paused.
    static QString rateText(double refreshesPerSecond, bool paused);
    // The status bar's text while the picture is stale: how long since the last picture.
    static QString staleText(qint64 msWithoutPicture);

    // From now on the status bar counts good pictures only (refreshes that drew one), and
    // while the picture is stale says for how long there has been none.
    void followPictures(const RefreshFeed *feed, const LivenessWatch *liveness);

private:
    void choose(int index);
    void showRateText(const QString &text);
    void showRate(double refreshesPerSecond);
    void showPictures();

    RefreshScheduler *m_scheduler;
    QComboBox *m_rates;
    QPushButton *m_pause;
    QAction *m_rateMenuAction;
    QActionGroup *m_rateGroup;
    QAction *m_pauseAction;
    QLabel *m_rateLabel;
    PictureRate *m_pictures = nullptr;
    const LivenessWatch *m_liveness = nullptr;
    QTimer *m_staleTicker = nullptr; // counts the seconds up while stale
};
