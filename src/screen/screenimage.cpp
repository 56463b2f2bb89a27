// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/screenimage.h"

#include "screen/picturegeometry.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Where the traces go on the picture (screen/picturegeometry.h): pixels per sample position,
// pixels per sample unit (negative so larger samples are drawn higher), the x of byte
// position 0 and the row of sample value 0.
constexpr float kFactor = float(ScreenPicture::kPixelsPerSample);
constexpr int kYFactor = -Instrument::kPixelsPerUnit;
constexpr int kBorderWidth = ScreenPicture::kAnswerStartX;
constexpr int kZeroRow = ScreenPicture::kZeroRowPixel;
// The waveform answer's four prefix bytes come before the first sample.
constexpr int kFirstSample = Instrument::kAnswerPrefixSize;

constexpr int kTopBaseline = 40;
constexpr int kBottomBaseline = 700;
constexpr int kTopPixelSize = 24;
constexpr int kBottomPixelSize = 18;

QPen solidPen(Qt::GlobalColor color)
{
    return QPen(QBrush(color, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Byte position n of a waveform answer (prefix counted) as a pixel of the screen image.
QPoint samplePoint(const QByteArray &answer, int n)
{
    const float x = kBorderWidth + kFactor * n;
    const int y = kZeroRow + kYFactor * qint8(answer.at(n));
    return QPoint(int(x), y);
}

// Every pixel a drawing may touch lies within this many pixels of its own outline.
constexpr int kTouchMargin = 2;
// A trace's segments noted as touched together, in runs of this many.
constexpr int kSegmentsPerTouchedRun = 16;

void drawTrace(QPainter &painter, const QString &display, const QPen &pen, const QByteArray &answer,
               QList<QRect> &touched)
{
    if (display != QLatin1StringView("ON"))
        return;
    // The caller checks the size; a wrong-sized answer still must not be read past its end.
    if (answer.size() != Instrument::kWaveformAnswerSize)
        return;

    painter.setPen(pen);
    // Separate segments from one sample to the next, handed to the painter in one call.
    QVarLengthArray<QLine, Instrument::kWaveformAnswerSize> segments;
    QPoint from = samplePoint(answer, kFirstSample);
    QRect block(from, from);
    for (int n = kFirstSample + 1; n < Instrument::kWaveformAnswerSize; ++n) {
        const QPoint to = samplePoint(answer, n);
        segments.append(QLine(from, to));
        block |= QRect(to, to);
        from = to;
        // What a run of segments touched, noted per run: a trace's rectangle as a whole would
        // cover most of the grid, to be put back on every refresh.
        if ((n - kFirstSample) % kSegmentsPerTouchedRun == 0 ||
            n + 1 == Instrument::kWaveformAnswerSize) {
            touched.append(
                block.adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin));
            block = QRect(to, to);
        }
    }
    painter.drawLines(segments.constData(), int(segments.size()));
}

// A text at its baseline, noting the pixels it may touch. Latin-1 text comes from the primary
// font: its glyphs lie well inside a band from two pixel sizes above the baseline to one below,
// across the whole picture (one band per line of texts, cheap to put back). Other text may
// take glyphs from fallback fonts of any height: their own bounds are measured.
void drawText(QPainter &painter, int x, int baseline, const QString &text, QList<QRect> &touched)
{
    painter.drawText(x, baseline, text);
    const bool latin1 =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xff; });
    QRect area;
    if (latin1) {
        const int size = painter.font().pixelSize();
        area = QRect(0, baseline - 2 * size, Instrument::kScreenWidth, 3 * size);
    } else {
        const QFontMetrics metrics(painter.font());
        const QRect line(x, baseline - metrics.ascent(), metrics.horizontalAdvance(text),
                         metrics.height());
        const QRect glyphs = metrics.boundingRect(text).translated(x, baseline);
        area = (line | glyphs).adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin);
    }
    if (!touched.contains(area))
        touched.append(area);
}

} // namespace

QList<QRect> paintScreenImage(QPainter &painter, const ScreenHeader &header, float hoffset,
                              const QByteArray &data1, const QByteArray &data2)
{
    const QPen pen1 = solidPen(Qt::yellow);
    const QPen pen2 = solidPen(Qt::cyan);
    const QString space = QStringLiteral(" ");
    QList<QRect> touched;

    painter.setPen(solidPen(Qt::green));
    QFont font = painter.font();
    font.setPixelSize(kTopPixelSize);
    painter.setFont(font);

    drawText(painter, 25, kTopBaseline, header.runStatus, touched);
    painter.setPen(solidPen(Qt::white));
    drawText(painter, 200, kTopBaseline, header.scale, touched);
    painter.setPen(solidPen(Qt::yellow));
    drawText(painter, 675, kTopBaseline,
             QStringLiteral("T: ") + QString::number(double(hoffset), 'g', 6) +
                 QStringLiteral(" div"),
             touched);

    font.setPixelSize(kBottomPixelSize);
    painter.setFont(font);

    // Still the yellow pen of the offset text.
    drawText(painter, 20, kBottomBaseline,
             QStringLiteral("CH1: ") + header.ch1Scale + space + header.ch1Coupling, touched);
    painter.setPen(solidPen(Qt::cyan));
    drawText(painter, 225, kBottomBaseline,
             QStringLiteral("CH2: ") + header.ch2Scale + space + header.ch2Coupling, touched);
    painter.setPen(solidPen(Qt::white));
    drawText(painter, 450, kBottomBaseline, header.rate, touched);
    painter.setPen(solidPen(Qt::red));
    drawText(painter, 675, kBottomBaseline,
             header.triggerChannel + QStringLiteral(":") + header.triggerCoupling + space +
                 header.triggerEdge + space + header.triggerLevel,
             touched);

    // CH2 last, so it lies on top where the traces cross.
    drawTrace(painter, header.ch1Disp, pen1, data1, touched);
    drawTrace(painter, header.ch2Disp, pen2, data2, touched);
    return touched;
}

QPixmap drawScreenImage(const ScreenHeader &header, float hoffset, const QByteArray &data1,
                        const QByteArray &data2)
{
    // A fresh copy of the background every time (a cached decode is shared and detached on
    // painting), so nothing of an earlier image remains.
    QPixmap pixmap(QStringLiteral(":/img/back.png"));
    // Without a background there is nothing to draw on; the empty picture is the result.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    paintScreenImage(painter, header, hoffset, data1, data2);
    painter.end();
    return pixmap;
}
