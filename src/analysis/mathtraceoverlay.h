// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/trace.h"
#include "instrument/cyclesnapshot.h"

#include <QWidget>

class MathChannelSetting;
class RefreshFeed;

// The math channel drawn as a third trace over the display, in its own colour and at its own
// scale per division (with the scale written beside it), as a separate widget laid over the
// picture like the cursors: the picture itself, its copy and its saved image stay the
// instrument's. The mouse passes through. While the math channel is off it is hidden and
// computes nothing; when a source has no values it says why instead.
class MathTraceOverlay : public QWidget
{
    Q_OBJECT

public:
    MathTraceOverlay(RefreshFeed *feed, MathChannelSetting *math, QWidget *screen);

    // What it drew from the last refresh (for tests): the trace or why there is none.
    const Analysis::Trace &trace() const { return m_trace; }
    // The text beside the trace ("CH1−CH2 1.00 V/div"), or the reason it is off.
    QString caption() const;
    // Where sample i lies in this widget's pixels.
    QPointF pointOf(int sample) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void compute();

    RefreshFeed *m_feed;
    MathChannelSetting *m_math;
    Analysis::Trace m_trace;
};
