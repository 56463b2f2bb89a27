// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The strip under the recording's slider: the whole recording from its first refresh to its
// last, on its own clock, with each gap (the link lost, a long pause) shaded, the range chosen
// for the statistics and the export as a band, and the refresh shown as a line. A click shows
// the refresh at that time; a drag chooses a range.

#include "viewer/recordedframes.h"

#include <QDateTime>
#include <QWidget>

class GapTimeline : public QWidget
{
    Q_OBJECT

public:
    explicit GapTimeline(QWidget *parent = nullptr);

    // The recording's first and last refresh, and its gaps.
    void setRecording(const QDateTime &first, const QDateTime &last,
                      const QList<RecordedFrames::Gap> &gaps);
    void setPosition(const QDateTime &time);
    // The range chosen; invalid times for none (the whole recording).
    void setRange(const QDateTime &from, const QDateTime &to);

    const QList<RecordedFrames::Gap> &gaps() const { return m_gaps; }
    // The time at x, within the recording, and the x of a time (for the tests too).
    QDateTime timeAt(int x) const;
    int xOf(const QDateTime &time) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked(const QDateTime &time);
    void rangeChosen(const QDateTime &from, const QDateTime &to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect track() const;

    qint64 m_first = 0;
    qint64 m_last = 0;
    QList<RecordedFrames::Gap> m_gaps;
    QDateTime m_position;
    QDateTime m_rangeFrom;
    QDateTime m_rangeTo;
    int m_pressX = -1;
    int m_dragX = -1;
};
