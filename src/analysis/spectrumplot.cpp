// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumplot.h"

#include "measure/engineeringnotation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// The dB scale spans 100 dB below its top: the 8-bit samples' noise floor lies within it.
constexpr double kDecibelSpan = 100;
// Tops are rounded up to a multiple of this step, and the 100 dB span holds ten such steps, so the
// ten rows of the graticule land on round levels.
constexpr double kDecibelStep = 10;
constexpr int kLeftMargin = 56;
constexpr int kBottomMargin = 26;
constexpr int kTopMargin = 8;
constexpr int kRightMargin = 12;
} // namespace

SpectrumPlot::SpectrumPlot(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(360, 200);
    // Qt then skips erasing the widget before a paint, so paintEvent() has to fill the full
    // rectangle itself or old pixels would stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpectrumPlot::setSeries(const std::vector<Series> &series, double binWidth, bool decibels)
{
    m_series = series;
    m_binWidth = binWidth;
    m_decibels = decibels;
    m_message.clear();
    // One scale serves all series, so the highest value is sought over the spectra and their max
    // holds alike.
    double highest = 0;
    for (const Series &s : m_series) {
        for (double v : s.rms)
            highest = std::max(highest, v);
        for (double v : s.maxHold)
            highest = std::max(highest, v);
    }
    if (m_decibels) {
        const double topDb = highest > 0 ? 20 * std::log10(highest) : 0;
        // A highest value of 2 is 6.02 dB, so the top is 10 dB and the bottom -90 dB; 0.5 is -6.02
        // dB, which rounds up to a top of 0 dB.
        m_top = std::ceil(topDb / kDecibelStep) * kDecibelStep;
        m_bottom = m_top - kDecibelSpan;
    } else {
        // A tenth of headroom keeps the highest peak off the frame. With nothing above zero the
        // top is 1, so that yOf() does not divide by zero.
        m_top = highest > 0 ? highest * 1.1 : 1;
        m_bottom = 0;
    }
    // The marker keeps its bin over refreshes. A shorter spectrum pulls it back to the last bin,
    // and no bins at all give -1. markerMoved() is not emitted here, so the caller refreshes its
    // own reading.
    if (m_markerBin >= binCount())
        m_markerBin = binCount() - 1;
    update();
}

void SpectrumPlot::clear(const QString &message)
{
    // The marker's bin and the bin width stay as they were, so the marker comes back at its place
    // with the next setSeries().
    m_series.clear();
    m_message = message;
    update();
}

void SpectrumPlot::setMarkerBin(int bin)
{
    const int bins = binCount();
    // std::clamp needs its lower bound not above its upper one, so an empty plot is handled apart
    // and unplaces the marker.
    const int placed = bins == 0 ? -1 : std::clamp(bin, 0, bins - 1);
    // A drag within one bin ends here, without a repaint or a signal.
    if (placed == m_markerBin)
        return;
    m_markerBin = placed;
    update();
    emit markerMoved();
}

int SpectrumPlot::binCount() const
{
    // The longest spectrum sets the frequency axis; the max hold is not counted.
    std::size_t bins = 0;
    for (const Series &s : m_series)
        bins = std::max(bins, s.rms.size());
    return int(bins);
}

QRectF SpectrumPlot::plotArea() const
{
    return QRectF(kLeftMargin, kTopMargin, width() - kLeftMargin - kRightMargin,
                  height() - kTopMargin - kBottomMargin);
}

double SpectrumPlot::xOfBin(double bin) const
{
    const QRectF area = plotArea();
    const int bins = binCount();
    if (bins < 2)
        return area.left();
    // The first and last bins lie on the frame's edges, so n bins span n - 1 intervals: of 101
    // bins, bin 50 is at the middle.
    return area.left() + bin / double(bins - 1) * area.width();
}

int SpectrumPlot::binAt(double x) const
{
    const QRectF area = plotArea();
    const int bins = binCount();
    if (bins < 2)
        return -1;
    // The inverse of xOfBin(), rounded to the nearest bin. In a widget 720 pixels wide the area
    // starts at 56 and is 652 wide, so with 101 bins x = 382 gives 326 / 652 * 100 = bin 50.
    // Positions outside the frame clamp to the first or last bin.
    const double bin = (x - area.left()) / area.width() * (bins - 1);
    return std::clamp(int(std::lround(bin)), 0, bins - 1);
}

double SpectrumPlot::yOf(double rms) const
{
    const QRectF area = plotArea();
    double level = rms;
    // The logarithm of zero has no finite value, so an empty bin is put on the bottom line.
    if (m_decibels)
        level = rms > 0 ? 20 * std::log10(rms) : m_bottom;
    const double fraction = (level - m_bottom) / (m_top - m_bottom);
    // Pixel rows grow downwards, hence the subtraction from the bottom. With a scale from -100 to
    // 0 dB, a level of -25 dB lies at 0.75 of the height.
    return area.bottom() - std::clamp(fraction, 0.0, 1.0) * area.height();
}

void SpectrumPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(16, 16, 16));
    const QRectF area = plotArea();
    p.setPen(QColor(200, 200, 200));
    if (m_series.empty()) {
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    const QLocale l = locale();
    // Graticule: ten columns of frequency, levels every 10 dB (or ten rows linear).
    const QColor grid(70, 70, 70);
    const int bins = binCount();
    // Bin 0 is 0 Hz, so the last bin's frequency is its index times the bin width.
    const double nyquist = (bins - 1) * m_binWidth;
    for (int i = 0; i <= 10; ++i) {
        const double x = area.left() + area.width() * i / 10;
        p.setPen(grid);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        if (i % 2 == 0) {
            p.setPen(QColor(200, 200, 200));
            const QString label =
                Measure::engineeringText(nyquist * i / 10, QStringLiteral("Hz"), l);
            p.drawText(QRectF(x - 50, area.bottom() + 2, 100, kBottomMargin - 2),
                       Qt::AlignHCenter | Qt::AlignTop, label);
        }
    }
    const int rows = 10;
    for (int i = 0; i <= rows; ++i) {
        const double y = area.top() + area.height() * i / rows;
        p.setPen(grid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        const double level = m_top - (m_top - m_bottom) * i / rows;
        p.setPen(QColor(200, 200, 200));
        const QString label = m_decibels
                                  ? l.toString(level, 'f', 0) + QStringLiteral(" dB")
                                  : Measure::engineeringText(level, m_series.front().unit, l);
        p.drawText(QRectF(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(area);
    for (const Series &s : m_series) {
        const auto draw = [&](const std::vector<double> &values, const QColor &colour) {
            if (values.size() < 2)
                return;
            QPolygonF line;
            line.reserve(int(values.size()));
            for (std::size_t k = 0; k < values.size(); ++k)
                line << QPointF(xOfBin(double(k)), yOf(values[k]));
            p.setPen(QPen(colour, 1));
            p.drawPolyline(line);
        };
        QColor faint = s.colour;
        faint.setAlpha(110);
        // The max hold goes first so that the spectrum is drawn over it; an empty one is skipped
        // by the size check above.
        draw(s.maxHold, faint);
        draw(s.rms, s.colour);
    }
    if (m_markerBin >= 0) {
        const double x = xOfBin(m_markerBin);
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}

void SpectrumPlot::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setMarkerBin(binAt(event->position().x()));
}

void SpectrumPlot::mouseMoveEvent(QMouseEvent *event)
{
    // A move event carries no button of its own, so the held buttons are asked instead.
    if (event->buttons() & Qt::LeftButton)
        setMarkerBin(binAt(event->position().x()));
}

void SpectrumPlot::keyPressEvent(QKeyEvent *event)
{
    // With Shift the arrows move ten bins. From an unplaced marker (-1), Left gives bin 0 by the
    // max() below, and Right gives 0, or 9 with Shift; setMarkerBin() stops it at the last bin.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    if (event->key() == Qt::Key_Left)
        setMarkerBin(std::max(0, m_markerBin - step));
    else if (event->key() == Qt::Key_Right)
        setMarkerBin(m_markerBin + step);
    else
        QWidget::keyPressEvent(event);
}
