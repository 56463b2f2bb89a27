// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/referencetraceoverlay.h"

#include "instrument/divisionscale.h"
#include "refresh/refreshfeed.h"
#include "screen/overlayfollower.h"
#include "screen/picturegeometry.h"

#include <QPainter>

using Analysis::ReferencePlot;

ReferenceTraceOverlay::ReferenceTraceOverlay(ReferenceTraces *references, QWidget *screen)
    : QWidget(screen), m_references(references)
{
    setObjectName(QStringLiteral("referenceTraceOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this, [this] { raise(); });
    raise();
    // Hidden while nothing is shown, so a refresh costs nothing then.
    const auto follow = [this] {
        setVisible((m_references->reference(ReferenceTraces::A) &&
                    m_references->isShown(ReferenceTraces::A)) ||
                   (m_references->reference(ReferenceTraces::B) &&
                    m_references->isShown(ReferenceTraces::B)));
        update();
    };
    connect(m_references, &ReferenceTraces::changed, this, follow);
    connect(m_references->feed(), &RefreshFeed::refreshed, this, [this] {
        if (isVisible())
            update();
    });
    follow();
}

QColor ReferenceTraceOverlay::colour(ReferenceTraces::Slot slot)
{
    // Dimmer than the live traces' full yellow and cyan, and unlike any colour of the picture.
    return slot == ReferenceTraces::A ? QColor(214, 214, 214) : QColor(232, 150, 226);
}

ReferencePlot ReferenceTraceOverlay::plot(ReferenceTraces::Slot slot) const
{
    const std::optional<Analysis::ReferenceTrace> &reference = m_references->reference(slot);
    if (!reference || !m_references->isShown(slot))
        return {};
    // At the shown refresh's scale of the channel it came from; before any refresh, its own.
    double seconds = 0;
    double volts = 0;
    if (const std::optional<CycleSnapshot> &last = m_references->feed()->last()) {
        const ScreenHeader &h = last->header;
        seconds = readSecondsPerDivision(h.scale).value_or(0);
        volts = readVoltsPerDivision(reference->channel == 1 ? h.ch1Scale : h.ch2Scale).value_or(0);
    }
    return Analysis::plotReference(*reference, seconds, volts);
}

QString ReferenceTraceOverlay::caption(ReferenceTraces::Slot slot) const
{
    const std::optional<Analysis::ReferenceTrace> &reference = m_references->reference(slot);
    if (!reference || !m_references->isShown(slot))
        return {};
    QString text = Analysis::referenceLabel(*reference);
    if (plot(slot).clipped)
        text += QLatin1Char(' ') + tr("clipped");
    return text;
}

void ReferenceTraceOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setClipRect(rect());
    const double sx = width() / double(ScreenPicture::kWidth);
    const double sy = height() / double(ScreenPicture::kHeight);
    // The labels inside the graticule's top-left corner, clear of the instrument's header.
    QPointF textAt(ScreenPicture::xOfDivisions(-6) * sx + 4,
                   ScreenPicture::yOfDivisions(4) * sy + fontMetrics().ascent() + 2);
    for (const ReferenceTraces::Slot slot : {ReferenceTraces::A, ReferenceTraces::B}) {
        const ReferencePlot drawn = plot(slot);
        if (drawn.points.empty())
            continue;
        // One pixel wide, without smoothing: the colour stays exactly the reference's.
        p.setPen(QPen(colour(slot), 1));
        QPolygonF run;
        const auto flush = [&] {
            if (run.size() > 1)
                p.drawPolyline(run);
            run.clear();
        };
        for (const std::optional<QPointF> &point : drawn.points) {
            if (!point) {
                flush();
                continue;
            }
            run << QPointF(point->x() * sx, point->y() * sy);
        }
        flush();
        p.drawText(textAt, caption(slot));
        textAt.ry() += fontMetrics().lineSpacing();
    }
}
