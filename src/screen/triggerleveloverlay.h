// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The trigger level over a widget that shows the 960 x 720 screen image stretched to its own
// rectangle: a small marker pointing in at the right edge of the graticule, at the level's
// height, in the source channel's colour (a level beyond the screen: at the top or bottom
// edge, pointing out), and while the Trigger page's level is pending a dashed line across the
// graticule where the new level would be. Laid over the picture as the cursors are, so the
// picture stays the instrument's. The mouse passes through, but over the marker, whose tooltip
// says the level and how it was placed.

#include "screen/triggerlevelmodel.h"

#include <QPointer>
#include <QWidget>

class TriggerLevelOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size.
    TriggerLevelOverlay(TriggerLevelModel *model, QWidget *screen);
    ~TriggerLevelOverlay() override;

    TriggerLevelModel *model() const { return m_model; }
    // A place's row in this widget's pixels, kept to the graticule; the marker and the line
    // are drawn on it.
    int rowOf(double divisions) const;
    // Where the marker is drawn (empty while there is no level), and the widget under it that
    // carries the tooltip.
    QRect markerRect() const;
    QWidget *markerTip() const { return m_tip; }
    // The first and last column of the pending line (the graticule's width).
    int lineLeft() const;
    int lineRight() const;

    // The marker's tooltip for a place and a pending one.
    static QString toolTipText(const std::optional<TriggerLevel::Place> &level,
                               const std::optional<TriggerLevel::Place> &pending);

    // From its tip at the graticule's edge, at most: less where the border is narrower.
    static constexpr int kMarkerLength = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    QPolygon markerShape() const;

    TriggerLevelModel *m_model;
    QPointer<QWidget> m_tip;
};
