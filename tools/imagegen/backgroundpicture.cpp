// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "backgroundpicture.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <array>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 720;

const QColor kFrameColour(56, 64, 96);
const QColor kBoxColour(16, 20, 24);
const QColor kGridColour(88, 88, 88);
const QColor kBorderColour(132, 132, 132);
const QColor kAxisColour(150, 150, 150);
const QColor kBarColour(200, 200, 200);

// Graticule: the field is one pixel wider than its 900 x 600 divisions, and the instrument
// draws its right border one pixel in from the field's edge.
constexpr int kFieldLeft = 31;
constexpr int kFieldTop = 58;
constexpr int kFieldRight = 935;
constexpr int kFieldBottom = 658;
constexpr int kBorderRight = 934;
constexpr int kDivision = 75;
constexpr int kColumns = 12;
constexpr int kRows = 8;
constexpr int kCentreX = kFieldLeft + kColumns / 2 * kDivision; // 481
constexpr int kCentreY = kFieldTop + kRows / 2 * kDivision;     // 358

// Inclusive pixel spans, as measured on the instrument's own screen.
struct Span
{
    int first;
    int last;
};

constexpr Span kTopRow{7, 52};
constexpr Span kBottomRow{670, 715};
constexpr std::array<Span, 4> kTopBoxes{{{10, 109}, {157, 307}, {316, 646}, {658, 850}}};
constexpr std::array<Span, 4> kBottomBoxes{{{10, 205}, {217, 412}, {424, 649}, {658, 946}}};

QRect spanRect(Span x, Span y)
{
    return QRect(QPoint(x.first, y.first), QPoint(x.last, y.last));
}

QColor blend(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// A box whose edge fades into the frame over one pixel, like the instrument's LCD shows it;
// the inside keeps exactly the box colour.
void drawSoftBox(QPainter &painter, const QRect &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    painter.setBrush(blend(kFrameColour, kBoxColour));
    painter.drawRoundedRect(QRectF(box).adjusted(-1, -1, 1, 1), 4, 4);

    painter.setBrush(kBoxColour);
    painter.drawRoundedRect(QRectF(box), 3, 3);
    painter.restore();
}

void dottedHorizontal(QImage &image, int y, int x0, int x1, int step, const QColor &colour)
{
    for (int x = x0; x <= x1; x += step)
        image.setPixelColor(x, y, colour);
}

void dottedVertical(QImage &image, int x, int y0, int y1, int step, const QColor &colour)
{
    for (int y = y0; y <= y1; y += step)
        image.setPixelColor(x, y, colour);
}

void drawGraticule(QImage &image)
{
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(kFieldLeft, kFieldTop), QPoint(kFieldRight, kFieldBottom)),
                     Qt::black);
    painter.end();

    // Inner division lines: one dot every third pixel.
    for (int column = 1; column < kColumns; ++column) {
        const int x = kFieldLeft + column * kDivision;
        if (x != kCentreX)
            dottedVertical(image, x, kFieldTop, kFieldBottom, 3, kGridColour);
    }
    for (int row = 1; row < kRows; ++row) {
        const int y = kFieldTop + row * kDivision;
        if (y != kCentreY)
            dottedHorizontal(image, y, kFieldLeft, kFieldRight, 3, kGridColour);
    }

    // The border of the field is drawn denser and lighter than the inner lines.
    dottedVertical(image, kFieldLeft, kFieldTop, kFieldBottom, 2, kBorderColour);
    dottedVertical(image, kBorderRight, kFieldTop, kFieldBottom, 2, kBorderColour);
    dottedHorizontal(image, kFieldTop, kFieldLeft, kBorderRight, 2, kBorderColour);
    dottedHorizontal(image, kFieldBottom, kFieldLeft, kBorderRight, 2, kBorderColour);

    // Centre axes: dotted like the others, with a tick every fifth of a division and a
    // longer one at each division, so the user can read positions finer than a division.
    dottedVertical(image, kCentreX, kFieldTop, kFieldBottom, 3, kAxisColour);
    dottedHorizontal(image, kCentreY, kFieldLeft, kBorderRight, 3, kAxisColour);
    const auto tickHalfLength = [](int offset) { return offset % kDivision == 0 ? 5 : 3; };
    for (int y = kFieldTop; y <= kFieldBottom; y += kDivision / 5) {
        const int half = tickHalfLength(y - kFieldTop);
        for (int dx = -half; dx <= half; ++dx)
            image.setPixelColor(kCentreX + dx, y, kAxisColour);
    }
    for (int x = kFieldLeft; x <= kBorderRight; x += kDivision / 5) {
        const int half = tickHalfLength(x - kFieldLeft);
        for (int dy = -half; dy <= half; ++dy)
            image.setPixelColor(x, kCentreY + dy, kAxisColour);
    }
}

// The memory bar in the third top box: the whole acquisition as a bar, the part shown on
// the screen between two brackets.
void drawMemoryBar(QPainter &painter)
{
    painter.fillRect(QRect(QPoint(326, 29), QPoint(636, 33)), kBarColour);

    constexpr int kTop = 8;
    constexpr int kBottom = 51;
    constexpr int kStroke = 2;
    const auto bracket = [&painter](int outerX, int innerX) {
        const int left = qMin(outerX, innerX);
        const int right = qMax(outerX, innerX);
        const int stemLeft = outerX < innerX ? outerX : outerX - kStroke + 1;
        painter.fillRect(QRect(stemLeft, kTop, kStroke, kBottom - kTop + 1), kBarColour);
        painter.fillRect(QRect(left, kTop, right - left + 1, kStroke), kBarColour);
        painter.fillRect(QRect(left, kBottom - kStroke + 1, right - left + 1, kStroke), kBarColour);
    };
    bracket(365, 375);
    bracket(597, 587);
}

} // namespace

QImage drawBackgroundPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kFrameColour);

    QPainter painter(&image);
    for (const Span &x : kTopBoxes)
        drawSoftBox(painter, spanRect(x, kTopRow));
    for (const Span &x : kBottomBoxes)
        drawSoftBox(painter, spanRect(x, kBottomRow));
    drawMemoryBar(painter);
    painter.end();

    drawGraticule(image);

    return image.convertToFormat(QImage::Format_RGB888);
}
