// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QWidget>

class LivenessWatch;
class RefreshFeed;
class RefreshScheduler;
class XyPlot;

namespace Ui {
class XyWindow;
}

// The XY window: CH1 across, CH2 up, in volts, each axis at its own channel's scale, on a
// square graticule of 8 x 8 divisions, with the last N refreshes (1 to 32, kept between runs)
// older ones fainter. It is marked while the picture is stale or paused. It draws only while
// shown; closed, it costs nothing per refresh.
class XyWindow : public QWidget
{
    Q_OBJECT

public:
    // `liveness` and `scheduler` may be null (no mark then).
    XyWindow(RefreshFeed *feed, LivenessWatch *liveness, RefreshScheduler *scheduler,
             QWidget *parent);
    ~XyWindow() override;

    void open();
    XyPlot *plot() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void draw(const CycleSnapshot &snapshot);
    void updateMark();

    Ui::XyWindow *ui;
    RefreshFeed *m_feed;
    LivenessWatch *m_liveness;
    RefreshScheduler *m_scheduler;
    // The last refresh drawn was one from before (the history, a recording).
    bool m_showedPast = false;
};
