// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Before the first picture: a band across the display saying "Waiting for the first picture
// from the instrument", laid over the display as a separate, otherwise transparent widget, as
// the stale mark is. The display's own picture (the start picture) stays as it is under it,
// and every mouse event goes through.

#include <QWidget>

class WaitingScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; shown at once.
    explicit WaitingScreenOverlay(QWidget *screen);

    void setWaiting(bool waiting);
    static QString text();

protected:
    void paintEvent(QPaintEvent *event) override;
};
