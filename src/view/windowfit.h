// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Fits the main window to a screen whose available area is smaller than the window's minimum
// size (1600 x 640, a 1366 x 768 laptop): the window's size limits become the available area,
// the display label is scaled down to the height left for it, keeping its 4:3 picture, and the
// window's scroll area scrolls where the pages need more room than is left. On a screen that
// holds the window nothing is changed: the size limits, the sizes and the layout stay as the
// form gives them.

#include <QObject>
#include <QRect>
#include <QSize>

class QLabel;
class QMainWindow;
class QScrollArea;

class WindowFit : public QObject
{
    Q_OBJECT

public:
    // A child of window; fits it at once to the screen it will be shown on, and again to the
    // room its frame leaves once it is shown.
    WindowFit(QMainWindow *window, QLabel *display, QScrollArea *scrollArea);

    bool isFitted() const { return m_fitted; }

    // The window's size limits on a screen of this available area: the form's own where the
    // area holds the form's minimum size, else the area (its width and height, each no larger
    // than the form's).
    struct Limits
    {
        QSize minimum;
        QSize maximum;
    };
    static Limits limitsFor(const QSize &available, const Limits &form);
    // The display label's size: the largest 4:3 size no wider than width and no higher than
    // height (and never larger than the picture).
    static QSize displaySize(int width, int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit(const QSize &available);

    QMainWindow *m_window;
    QLabel *m_display;
    QScrollArea *m_scrollArea;
    Limits m_form;
    bool m_fitted = false;
    bool m_frameChecked = false;
};
