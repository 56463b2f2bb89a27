// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/xyplot.h"

#include "analysis/xymapping.h"

#include <QPainter>

#include <algorithm>

// Keeps the last few refreshes and paints them as fading lines in a centred square. The setters
// only change stored state and call update(); paintEvent() later draws from that state alone.
// Message and traces exclude each other: clear() drops the traces and sets the message,
// addRefresh() empties the message. The opaque paint attribute set here obliges paintEvent() to
// cover the whole widget, which its first fill does.
XyPlot::XyPlot(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(240, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XyPlot::addRefresh(const std::vector<double> &x, const std::vector<double> &y,
                        double xPerDivision, double yPerDivision)
{
    m_message.clear();
    m_refreshes.push_back({x, y, xPerDivision, yPerDivision});
    // The oldest refresh is at the front. The persistence is at least 1, so the one just added
    // stays.
    while (int(m_refreshes.size()) > m_persistence)
        m_refreshes.pop_front();
    update();
}

void XyPlot::setPersistence(int refreshes)
{
    m_persistence = std::clamp(refreshes, 1, 32);
    // A lower persistence drops the surplus at once; raising it again does not bring those
    // refreshes back.
    while (int(m_refreshes.size()) > m_persistence)
        m_refreshes.pop_front();
    update();
}

void XyPlot::clear(const QString &message)
{
    m_refreshes.clear();
    m_message = message;
    update();
}

void XyPlot::setMark(const QString &mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    update();
}

QRectF XyPlot::square() const
{
    // Leaves at least 8 pixels of margin on each side and never goes negative in a tiny widget. A
    // widget of 520 x 400 gets a side of 384 at (68, 8).
    const double side = std::max(0, std::min(width(), height()) - 16);
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void XyPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(16, 16, 16));
    const QRectF sq = square();
    const double side = sq.width();
    const QColor grid(70, 70, 70);
    for (int i = 0; i <= Analysis::kXyDivisions; ++i) {
        const double offset = side * i / Analysis::kXyDivisions;
        // The middle line on each axis is 0 V and is drawn brighter.
        p.setPen(i == Analysis::kXyDivisions / 2 ? QColor(110, 110, 110) : grid);
        p.drawLine(QPointF(sq.left() + offset, sq.top()), QPointF(sq.left() + offset, sq.bottom()));
        p.drawLine(QPointF(sq.left(), sq.top() + offset), QPointF(sq.right(), sq.top() + offset));
    }
    // Points beyond the graticule are mapped beyond the square, so without the clip a trace would
    // run into the margin.
    p.setClipRect(sq);
    // Oldest first, faintest; the newest drawn last at full strength.
    const int count = int(m_refreshes.size());
    for (int r = 0; r < count; ++r) {
        const Refresh &refresh = m_refreshes[std::size_t(r)];
        QColor colour(120, 255, 120);
        // With four refreshes the strengths are 0.25, 0.5, 0.75 and 1.
        colour.setAlphaF(float(r + 1) / float(count));
        p.setPen(QPen(colour, 1.2));
        std::vector<QPointF> points = Analysis::xyPoints(refresh.x, refresh.y, refresh.xPerDivision,
                                                         refresh.yPerDivision, side);
        QPolygonF line;
        line.reserve(int(points.size()));
        // xyPoints() maps to a square at (0, 0), so each point is moved to where the square lies
        // in the widget.
        for (const QPointF &point : points)
            line << point + sq.topLeft();
        p.drawPolyline(line);
    }
    p.setClipping(false);
    if (!m_message.isEmpty()) {
        p.setPen(QColor(200, 200, 200));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
    if (!m_mark.isEmpty()) {
        const QColor amber(255, 170, 0);
        p.setPen(QPen(amber, 3));
        p.drawRect(sq.adjusted(1, 1, -1, -1));
        const QRectF band(sq.left(), sq.top() + 8, sq.width(), 28);
        // Painted after the traces and mostly opaque, so that the mark stays legible over them.
        p.fillRect(band, QColor(0, 0, 0, 200));
        p.setPen(amber);
        p.drawText(band, Qt::AlignCenter, m_mark);
    }
}
