// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/gaptimeline.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {
// A press that moves less than this is a click, not a drag.
constexpr int kDragPixels = 4;
// The track's margin left and right: as a slider's handle, so times line up with the slider.
constexpr int kMargin = 6;
} // namespace

GapTimeline::GapTimeline(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("recordingTimeline"));
    setAccessibleName(tr("Recording timeline"));
    setToolTip(tr("The whole recording: gaps shaded, the chosen range as a band. Click to show "
                  "a refresh, drag to choose a range."));
    setMouseTracking(false);
}

void GapTimeline::setRecording(const QDateTime &first, const QDateTime &last,
                               const QList<RecordedFrames::Gap> &gaps)
{
    m_first = first.toMSecsSinceEpoch();
    m_last = std::max(m_first, last.toMSecsSinceEpoch());
    m_gaps = gaps;
    update();
}

void GapTimeline::setPosition(const QDateTime &time)
{
    if (time == m_position)
        return;
    m_position = time;
    update();
}

void GapTimeline::setRange(const QDateTime &from, const QDateTime &to)
{
    m_rangeFrom = from;
    m_rangeTo = to;
    update();
}

QRect GapTimeline::track() const
{
    return rect().adjusted(kMargin, 2, -kMargin, -2);
}

QDateTime GapTimeline::timeAt(int x) const
{
    const QRect t = track();
    const double share = t.width() > 1 ? double(x - t.left()) / (t.width() - 1) : 0.0;
    const double clamped = std::clamp(share, 0.0, 1.0);
    return QDateTime::fromMSecsSinceEpoch(m_first +
                                          qint64(clamped * double(m_last - m_first) + 0.5));
}

int GapTimeline::xOf(const QDateTime &time) const
{
    const QRect t = track();
    if (m_last <= m_first)
        return t.left();
    const double share = double(std::clamp(time.toMSecsSinceEpoch(), m_first, m_last) - m_first) /
                         double(m_last - m_first);
    return t.left() + int(share * (t.width() - 1) + 0.5);
}

QSize GapTimeline::sizeHint() const
{
    return {400, 18};
}

QSize GapTimeline::minimumSizeHint() const
{
    return {100, 14};
}

void GapTimeline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect t = track();
    painter.fillRect(t, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(t.adjusted(0, 0, -1, -1));

    // The range chosen (or being dragged), then the gaps over it, then the refresh shown.
    QColor band = palette().color(QPalette::Highlight);
    band.setAlpha(110);
    if (m_pressX >= 0 && m_dragX >= 0 && std::abs(m_dragX - m_pressX) >= kDragPixels) {
        painter.fillRect(QRect(QPoint(std::min(m_pressX, m_dragX), t.top()),
                               QPoint(std::max(m_pressX, m_dragX), t.bottom())),
                         band);
    } else if (m_rangeFrom.isValid() && m_rangeTo.isValid()) {
        painter.fillRect(
            QRect(QPoint(xOf(m_rangeFrom), t.top()), QPoint(xOf(m_rangeTo), t.bottom())), band);
    }
    const QColor gap(229, 57, 53, 200);
    for (const RecordedFrames::Gap &g : std::as_const(m_gaps)) {
        const int from = xOf(g.first);
        const int to = std::max(from + 1, xOf(g.second)); // even a short gap shows
        painter.fillRect(QRect(QPoint(from, t.top() + 1), QPoint(to, t.bottom() - 1)), gap);
    }
    if (m_position.isValid()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        const int x = xOf(m_position);
        painter.drawLine(x, t.top(), x, t.bottom());
    }
}

void GapTimeline::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressX = event->position().toPoint().x();
    m_dragX = m_pressX;
}

void GapTimeline::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressX < 0)
        return QWidget::mouseMoveEvent(event);
    m_dragX = event->position().toPoint().x();
    update();
}

void GapTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressX < 0)
        return QWidget::mouseReleaseEvent(event);
    const int press = m_pressX;
    const int release = event->position().toPoint().x();
    m_pressX = m_dragX = -1;
    update();
    if (std::abs(release - press) < kDragPixels)
        emit clicked(timeAt(release));
    else
        emit rangeChosen(timeAt(std::min(press, release)), timeAt(std::max(press, release)));
}
