// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Marks the display's picture as held still while the refresh is paused: an amber frame and a
// small "Paused" badge at the top, laid over the picture as a separate, otherwise transparent
// widget (unlike the red "Disconnected" band, the traces stay readable everywhere). The
// picture under it is untouched, so a screenshot copies it unmarked; mouse events pass through.

#include <QWidget>

class PausedScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; hidden until setPaused(true).
    explicit PausedScreenOverlay(QWidget *screen);

    void setPaused(bool paused);

protected:
    void paintEvent(QPaintEvent *event) override;
};
