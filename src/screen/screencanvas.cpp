// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/screencanvas.h"

#include "screen/screenimage.h"

#include <QPainter>

ScreenCanvas::ScreenCanvas() : m_background(QStringLiteral(":/img/back.png")) {}

QPixmap ScreenCanvas::draw(const ScreenHeader &header, float hoffset, const QByteArray &data1,
                           const QByteArray &data2)
{
    if (m_background.isNull())
        return m_background;
    if (!m_pictures[m_last].pixmap.isDetached())
        m_last = 1 - m_last;
    Picture &picture = m_pictures[m_last];
    if (picture.pixmap.isNull()) {
        // A copy of its own, never the background's shared data.
        picture.pixmap = m_background.copy();
        picture.touched.clear();
    }

    QPainter painter(&picture.pixmap);
    if (!picture.touched.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &touched : std::as_const(picture.touched)) {
            const QRect restore = touched & picture.pixmap.rect();
            if (!restore.isEmpty())
                painter.drawPixmap(restore, m_background, restore);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    picture.touched = paintScreenImage(painter, header, hoffset, data1, data2);
    painter.end();
    return picture.pixmap;
}
