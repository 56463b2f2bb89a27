// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/screenheader.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QRect>

// Draws each refresh's screen image with the very pixels of drawScreenImage(), without a
// fresh 2.7 MB copy of the background each time. Two pictures take turns: the one handed out
// last is left alone (the display shows it), the other is drawn on. Before it is drawn on,
// only what its last drawing touched (the texts' lines, the traces' extent) is put back from
// the background. A picture still held elsewhere (a view that kept an older one) is copied
// by the toolkit before it is painted on, so a picture once handed out never changes.
class ScreenCanvas
{
public:
    ScreenCanvas();

    // The screen image of one refresh; an empty picture without a background, as
    // drawScreenImage().
    QPixmap draw(const ScreenHeader &header, float hoffset, const QByteArray &data1,
                 const QByteArray &data2);

private:
    struct Picture
    {
        QPixmap pixmap;
        QList<QRect> touched; // what the last drawing on it may have changed
    };

    QPixmap m_background;
    Picture m_pictures[2];
    int m_next = 0;
};
