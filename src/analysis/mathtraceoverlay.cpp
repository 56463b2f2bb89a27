// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/mathtraceoverlay.h"

#include "screen/overlayfollower.h"

#include "analysis/mathchannelsetting.h"
#include "measure/engineeringnotation.h"
#include "refresh/refreshfeed.h"
#include "screen/displaycolours.h"
#include "screen/picturegeometry.h"

#include <QEvent>
#include <QPainter>

using namespace Analysis;

MathTraceOverlay::MathTraceOverlay(RefreshFeed *feed, MathChannelSetting *math, QWidget *screen)
    : QWidget(screen), m_feed(feed), m_math(math)
{
    setObjectName(QStringLiteral("mathTraceOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this, [this] { raise(); });
    raise();
    connect(m_feed, &RefreshFeed::refreshed, this, [this] {
        if (m_math->isOn())
            compute();
    });
    connect(m_math, &MathChannelSetting::changed, this, [this] {
        setVisible(m_math->isOn());
        if (m_math->isOn())
            compute();
    });
    setVisible(m_math->isOn());
    if (m_math->isOn())
        compute();
}

void MathTraceOverlay::compute()
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (!last) {
        m_trace = Trace();
        m_trace.reason = QString::fromLatin1(QT_TRANSLATE_NOOP("Analysis", "no waveform"));
    } else {
        const ScreenHeader &h = last->header;
        m_trace =
            mathTrace(m_math->operation(), channelTrace(last->data1, h.ch1Disp, h.ch1Scale),
                      channelTrace(last->data2, h.ch2Disp, h.ch2Scale), m_math->perDivision());
    }
    update();
}

QString MathTraceOverlay::caption() const
{
    const QString name = mathDisplayName(m_math->operation());
    if (!m_trace.valid())
        return tr("Math off: %1").arg(reasonDisplayText(m_trace.reason));
    return name + QLatin1Char(' ') +
           Measure::engineeringText(m_trace.perDivision, m_trace.unit, locale()) +
           QStringLiteral("/div");
}

QPointF MathTraceOverlay::pointOf(int sample) const
{
    const double sx = width() / double(ScreenPicture::kWidth);
    const double sy = height() / double(ScreenPicture::kHeight);
    const double divisions = m_trace.values[std::size_t(sample)] / m_trace.perDivision;
    const double x = ScreenPicture::kFirstSampleX + ScreenPicture::kPixelsPerSample * sample;
    return {x * sx, ScreenPicture::yOfDivisions(divisions) * sy};
}

void MathTraceOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(DisplayColours::kMath);
    const QRect captionRect = rect().adjusted(8, 4, -8, -4);
    p.drawText(captionRect, Qt::AlignRight | Qt::AlignTop, caption());
    if (!m_trace.valid() || !(m_trace.perDivision > 0))
        return;
    QPolygonF line;
    line.reserve(int(m_trace.values.size()));
    for (int i = 0; i < int(m_trace.values.size()); ++i)
        line << pointOf(i);
    p.setClipRect(rect());
    p.setPen(QPen(DisplayColours::kMath, 1.5));
    p.drawPolyline(line);
}
