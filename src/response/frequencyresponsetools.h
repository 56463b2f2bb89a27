// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The frequency-response analyser wired into the main window: "Frequency Response..."
// (Ctrl+Shift+B) in the display's menu and the MISC page's button open its window, built when
// first opened together with the sweep it drives. Until then nothing of it exists; while no
// sweep runs, nothing of it sends anything.

#include "response/sweepplan.h"

#include <QObject>

#include <functional>

class FrequencyResponseWindow;
class FrequencySweep;
class InstrumentLink;
class InstrumentSettings;
class PageFollower;
class QAction;
class QPushButton;
class QWidget;
class RefreshFeed;
class RefreshScheduler;

class FrequencyResponseTools : public QObject
{
    Q_OBJECT

public:
    struct Wiring
    {
        QWidget *window = nullptr;     // the main window: the shortcut works anywhere in it
        QPushButton *button = nullptr; // the MISC page's (null where there is none)
        InstrumentLink *link = nullptr;
        RefreshFeed *liveFeed = nullptr; // the instrument's own refreshes, never a past one
        InstrumentSettings *settings = nullptr;
        PageFollower *pages = nullptr; // the answers read back go to the pages' fields
        RefreshScheduler *scheduler = nullptr;
        std::function<QString()> identity;
    };

    explicit FrequencyResponseTools(const Wiring &wiring);

    QAction *action() const { return m_action; }
    // Null until first opened.
    FrequencyResponseWindow *window() const { return m_responseWindow; }
    FrequencySweep *sweep() const { return m_sweep; }
    void open();
    // --sweep without --headless: the window opens with these choices, and the sweep starts
    // once the instrument has shown its first picture.
    // csvPath: where its points go when it ends (none when empty).
    void sweepFromStart(const SweepPlan::Settings &settings, const QString &csvPath = {});
    // The main window closes: a sweep running is cancelled and what it changed goes back to
    // the instrument before the link closes (waiting at most kCloseWaitMs).
    void finishBeforeClose();
    static constexpr int kCloseWaitMs = 3000;

private:
    Wiring m_wiring;
    QAction *m_action;
    FrequencySweep *m_sweep = nullptr;
    FrequencyResponseWindow *m_responseWindow = nullptr;
};
