// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Draws the cursors of a CursorModel over a widget that shows the 960 x 720 screen image
// stretched to its own rectangle, as a separate widget laid over it: the widget's own picture
// stays as it was drawn. The overlay takes the mouse only near a cursor line (a cursor is
// dragged there); everywhere else clicks and the context menu reach the widget below. With
// the keyboard focus on it, the arrow keys move the selected cursor (Shift: ten times the
// step) and Tab selects the next one, then moves on to the next control.

#include "instrument/instrumentfacts.h"
#include "screen/cursormodel.h"

#include <QWidget>

class CursorOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; shown while any cursor of `model` is on.
    CursorOverlay(CursorModel *model, QWidget *screen);

    CursorModel *model() const { return m_model; }
    // The cursor the keys move.
    CursorModel::Cursor selectedCursor() const { return m_selected; }

    // A cursor's line in this widget's pixels (a column for a time cursor, a row for a level
    // cursor).
    double lineAt(CursorModel::Cursor cursor) const;

    // Steps of the arrow keys: one sample across, one sample unit up.
    static constexpr double kTimeStep = 1.0 / Instrument::kSamplesPerDivision;
    static constexpr double kLevelStep = 1.0 / Instrument::kUnitsPerDivision;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void follow();
    void updateMask();
    // The enabled cursor whose line is nearest `point` within the grab distance, or -1.
    int cursorNear(const QPointF &point) const;
    double divisionsAt(CursorModel::Cursor cursor, const QPointF &point) const;
    QRect tagRect(CursorModel::Cursor cursor) const;
    QRect grabBand(CursorModel::Cursor cursor) const;

    CursorModel *m_model;
    CursorModel::Cursor m_selected = CursorModel::T1;
    int m_dragging = -1;
};
