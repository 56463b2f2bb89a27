// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "appicon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// The artwork is laid out on a 512 x 512 grid and scaled to the size asked for.
constexpr int kDesignSize = 512;

// How much the drawing keeps at a given size: below 48 px the graticule, the glow and the
// reflection would only blur the picture, and thin strokes would vanish.
struct Detail
{
    qreal scale = 1;     // pixels per design unit
    bool fine = true;    // graticule, glow and reflection
    qreal minStroke = 0; // in design units: one pixel up to 24 px, else one and a half

    // A stroke `width` design units wide, but never thinner than minStroke.
    qreal stroke(qreal width) const { return qMax(width, minStroke); }
};

const QColor kAmber(183, 134, 32);
const QColor kAmberLight(232, 178, 64);
const QColor kAmberDark(120, 84, 16);
const QColor kTraceOne(255, 214, 90);
const QColor kTraceTwo(90, 220, 235);

void drawBody(QPainter &painter, const QRectF &body, const Detail &detail)
{
    // Amber rim, lit from the top.
    QLinearGradient rim(body.topLeft(), body.bottomLeft());
    rim.setColorAt(0, kAmberLight);
    rim.setColorAt(1, kAmberDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawRoundedRect(body, 92, 92);

    // Charcoal face inside the rim.
    const qreal rimWidth = detail.stroke(14);
    const QRectF face = body.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
    QLinearGradient faceShade(face.topLeft(), face.bottomLeft());
    faceShade.setColorAt(0, QColor(66, 70, 80));
    faceShade.setColorAt(1, QColor(30, 32, 38));
    painter.setBrush(faceShade);
    painter.drawRoundedRect(face, 78, 78);
}

void drawScreen(QPainter &painter, const QRectF &screen, const Detail &detail)
{
    QLinearGradient glass(screen.topLeft(), screen.bottomLeft());
    glass.setColorAt(0, QColor(18, 24, 28));
    glass.setColorAt(1, QColor(6, 8, 10));
    painter.setPen(QPen(QColor(10, 10, 12), 4));
    painter.setBrush(glass);
    painter.drawRoundedRect(screen, 26, 26);

    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(screen.adjusted(3, 3, -3, -3), 23, 23);
    painter.setClipPath(clip);

    // Graticule: 6 x 4 divisions, centre lines a little brighter.
    const int columns = detail.fine ? 6 : 0;
    const int rows = detail.fine ? 4 : 0;
    for (int i = 1; i < columns; ++i) {
        const qreal x = screen.left() + screen.width() * i / columns;
        painter.setPen(QPen(QColor(70, 80, 86, i == columns / 2 ? 200 : 110), 2, Qt::DotLine));
        painter.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
    }
    for (int j = 1; j < rows; ++j) {
        const qreal y = screen.top() + screen.height() * j / rows;
        painter.setPen(QPen(QColor(70, 80, 86, j == rows / 2 ? 200 : 110), 2, Qt::DotLine));
        painter.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    }

    // Second channel: a square wave, drawn first so the main trace lies over it.
    QPainterPath square;
    const qreal low = screen.top() + screen.height() * 0.80;
    const qreal high = screen.top() + screen.height() * 0.62;
    const qreal period = screen.width() / 2.5;
    qreal x = screen.left() - 4;
    square.moveTo(x, low);
    bool up = false;
    while (x < screen.right() + 4) {
        const qreal next = x + period / 2;
        square.lineTo(x, up ? high : low);
        square.lineTo(next, up ? high : low);
        up = !up;
        x = next;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTraceTwo, detail.stroke(7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(square);

    // Main channel: a sine with a soft glow around it.
    QPainterPath sine;
    const qreal centreY = screen.top() + screen.height() * 0.36;
    const qreal amplitude = screen.height() * 0.24;
    for (int i = 0; i <= 200; ++i) {
        const qreal t = i / 200.0;
        const QPointF p(screen.left() - 4 + t * (screen.width() + 8),
                        centreY - amplitude * qSin(t * 2 * M_PI * 1.5 + 0.3));
        if (i == 0)
            sine.moveTo(p);
        else
            sine.lineTo(p);
    }
    if (detail.fine) {
        QColor glow = kTraceOne;
        glow.setAlpha(60);
        painter.setPen(QPen(glow, 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(sine);
    }
    painter.setPen(QPen(kTraceOne, detail.stroke(12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(sine);
    painter.restore();

    if (!detail.fine)
        return;

    // A faint reflection across the upper half of the glass.
    QLinearGradient sheen(screen.topLeft(), QPointF(screen.left(), screen.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 28));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawRoundedRect(screen.adjusted(6, 6, -6, -screen.height() / 2), 20, 20);
}

void drawKnob(QPainter &painter, const QPointF &centre, qreal radius, const QColor &cap)
{
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, cap.lighter(150));
    shade.setColorAt(1, cap.darker(160));
    painter.setPen(QPen(QColor(12, 12, 14), 3));
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);

    // Pointer line, turned a little to the right.
    painter.setPen(QPen(QColor(240, 240, 240), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(radius * 0.45, -radius * 0.6));
}

} // namespace

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    Detail detail;
    detail.scale = qreal(size) / kDesignSize;
    detail.fine = size >= 48;
    detail.minStroke = (size <= 24 ? 1.0 : 1.5) / detail.scale;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(detail.scale, detail.scale);

    const QRectF body(24, 40, 464, 432);
    drawBody(painter, body, detail);
    drawScreen(painter, QRectF(72, 84, 368, 256), detail);

    const qreal knobY = 400;
    drawKnob(painter, QPointF(150, knobY), 30, kAmber);
    drawKnob(painter, QPointF(256, knobY), 30, QColor(96, 100, 110));
    drawKnob(painter, QPointF(362, knobY), 30, QColor(96, 100, 110));
    painter.end();

    return image;
}
