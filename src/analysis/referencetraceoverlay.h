// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/referencetrace.h"
#include "analysis/referencetraces.h"

#include <QColor>
#include <QWidget>

// References A and B drawn over a display at the shown refresh's scale and time base, dimmer
// than the live traces (A white, B a light magenta), each with its label at the top left and
// "clipped" when part of it falls off the screen. A widget laid over the picture like the math
// trace: the picture stays the instrument's. The mouse passes through.
class ReferenceTraceOverlay : public QWidget
{
    Q_OBJECT

public:
    ReferenceTraceOverlay(ReferenceTraces *references, QWidget *screen);

    static QColor colour(ReferenceTraces::Slot slot);
    // What it draws for a slot, in the picture's pixels (960 x 720), and its label; none and
    // empty while the slot is empty or hidden.
    Analysis::ReferencePlot plot(ReferenceTraces::Slot slot) const;
    QString caption(ReferenceTraces::Slot slot) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceTraces *m_references;
};
