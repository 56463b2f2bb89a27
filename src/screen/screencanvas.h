// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/screenheader.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QRect>

// Draws each refresh's screen image with the very pixels of drawScreenImage(), without a
// fresh 2.7 MB copy of the background each time. Before a picture is drawn on again, only
// what its last drawing touched (the texts' lines, each run of a trace's segments) is put
// back from the background.
//   - The picture handed out last is drawn on again in place once nobody holds it any more
//     (the display lets go of it first), so a window alone keeps one picture.
//   - While it is still held (a view shows it until it takes the next one), a second picture
//     is drawn on, and the two take turns.
//   - A picture still held elsewhere when it is drawn on (a view that kept an older one, a
//     copy on the clipboard) is copied by the toolkit first, so a picture once handed out
//     never changes.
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
    int m_last = 1; // the picture handed out last
};
