// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Marks the display label's picture as stale while the instrument is gone: a red frame and a
// band with "Disconnected" across it, laid over the label as a separate, otherwise transparent
// widget. The label's own
// pixmap stays the last good picture (so a screenshot copies it unmarked), and the veil lets
// every mouse event through.

#include <QWidget>

class StaleScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; hidden until setStale(true).
    explicit StaleScreenOverlay(QWidget *screen);

    void setStale(bool stale);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
