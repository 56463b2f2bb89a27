// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/cursoroverlay.h"

#include "screen/displaycolours.h"
#include "screen/overlayfollower.h"
#include "screen/picturegeometry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <cmath>

namespace {
// How far from a line the mouse takes it, in pixels either side.
constexpr int kGrabDistance = 5;
// The name tag at one end of each line.
constexpr int kTagWidth = 28;
constexpr int kTagHeight = 18;
constexpr int kTagPixelSize = 13;

const char *const kNames[CursorModel::kCursorCount] = {"t1", "t2", "V1", "V2"};

CursorModel::Cursor cursorAt(int index)
{
    return CursorModel::Cursor(index);
}

// The pixel a line falls in: the one the picture puts a sample there in (it truncates too).
int pixelOf(double line)
{
    return int(std::floor(line));
}
} // namespace

CursorOverlay::CursorOverlay(CursorModel *model, QWidget *screen) : QWidget(screen), m_model(model)
{
    setObjectName(QStringLiteral("cursorOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Cursors"));
    new OverlayFollower(this, [this] { updateMask(); });
    connect(m_model, &CursorModel::enabledChanged, this, &CursorOverlay::follow);
    connect(m_model, &CursorModel::positionChanged, this, [this] {
        updateMask();
        update();
    });
    // A view opened while cursors are already on (full screen, the detached display) shows
    // them at once: the model announces no change then.
    hide();
    follow();
}

double CursorOverlay::lineAt(CursorModel::Cursor cursor) const
{
    const double divisions = m_model->position(cursor);
    if (CursorModel::isTimeCursor(cursor))
        return ScreenPicture::xOfDivisions(divisions) * width() / ScreenPicture::kWidth;
    return ScreenPicture::yOfDivisions(divisions) * height() / ScreenPicture::kHeight;
}

double CursorOverlay::divisionsAt(CursorModel::Cursor cursor, const QPointF &point) const
{
    if (CursorModel::isTimeCursor(cursor))
        return ScreenPicture::divisionsOfX(point.x() * ScreenPicture::kWidth / qMax(1, width()));
    return ScreenPicture::divisionsOfY(point.y() * ScreenPicture::kHeight / qMax(1, height()));
}

// The strip round a line that takes the mouse, with the line's name tag.
// A cursor's name beside its line, just inside the graticule: time cursors' at its top,
// level cursors' at its left edge.
QRect CursorOverlay::tagRect(CursorModel::Cursor cursor) const
{
    const int line = pixelOf(lineAt(cursor));
    if (CursorModel::isTimeCursor(cursor)) {
        const int top = int(ScreenPicture::yOfDivisions(CursorModel::limit(CursorModel::V1)) *
                            height() / ScreenPicture::kHeight);
        return QRect(line + 3, top + (cursor == CursorModel::T1 ? 0 : kTagHeight), kTagWidth,
                     kTagHeight);
    }
    const int left = int(ScreenPicture::xOfDivisions(-CursorModel::limit(CursorModel::T1)) *
                         width() / ScreenPicture::kWidth);
    return QRect(left + 3 + (cursor == CursorModel::V1 ? 0 : kTagWidth), line - kTagHeight,
                 kTagWidth, kTagHeight);
}

QRect CursorOverlay::grabBand(CursorModel::Cursor cursor) const
{
    const int line = pixelOf(lineAt(cursor));
    const QRect strip = CursorModel::isTimeCursor(cursor)
                            ? QRect(line - kGrabDistance, 0, 2 * kGrabDistance + 1, height())
                            : QRect(0, line - kGrabDistance, width(), 2 * kGrabDistance + 1);
    return strip.united(tagRect(cursor));
}

void CursorOverlay::follow()
{
    if (!m_model->isEnabled(m_selected)) {
        for (int i = 0; i < CursorModel::kCursorCount; ++i) {
            if (m_model->isEnabled(cursorAt(i))) {
                m_selected = cursorAt(i);
                break;
            }
        }
    }
    if (m_model->anyEnabled()) {
        setGeometry(parentWidget()->rect());
        updateMask();
        raise();
        show();
        update();
    } else {
        hide();
    }
}

void CursorOverlay::updateMask()
{
    QRegion region;
    for (int i = 0; i < CursorModel::kCursorCount; ++i) {
        if (m_model->isEnabled(cursorAt(i)))
            region += grabBand(cursorAt(i));
    }
    // Outside the mask the mouse reaches the picture below, and nothing is painted there.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

int CursorOverlay::cursorNear(const QPointF &point) const
{
    int nearest = -1;
    double best = kGrabDistance + 0.5;
    for (int i = 0; i < CursorModel::kCursorCount; ++i) {
        const CursorModel::Cursor cursor = cursorAt(i);
        if (!m_model->isEnabled(cursor))
            continue;
        const double along = CursorModel::isTimeCursor(cursor) ? point.x() : point.y();
        double distance = std::abs(along - lineAt(cursor));
        if (grabBand(cursor).contains(point.toPoint()))
            distance = qMin(distance, double(kGrabDistance));
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void CursorOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(kTagPixelSize);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < CursorModel::kCursorCount; ++i) {
        const CursorModel::Cursor cursor = cursorAt(i);
        if (!m_model->isEnabled(cursor))
            continue;
        const bool time = CursorModel::isTimeCursor(cursor);
        const bool selected = hasFocus() && cursor == m_selected;
        QPen pen(DisplayColours::kCursor, selected ? 3 : 1,
                 selected ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        const int line = pixelOf(lineAt(cursor));
        if (time)
            painter.drawLine(QPoint(line, 0), QPoint(line, height()));
        else
            painter.drawLine(QPoint(0, line), QPoint(width(), line));
        painter.drawText(tagRect(cursor), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(kNames[i]));
    }
}

void CursorOverlay::mousePressEvent(QMouseEvent *event)
{
    const int near = event->button() == Qt::LeftButton ? cursorNear(event->position()) : -1;
    if (near < 0) {
        event->ignore();
        return;
    }
    m_selected = cursorAt(near);
    m_dragging = near;
    update();
    event->accept();
}

void CursorOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging < 0) {
        const int near = cursorNear(event->position());
        if (near < 0)
            unsetCursor();
        else
            setCursor(CursorModel::isTimeCursor(cursorAt(near)) ? Qt::SplitHCursor
                                                                : Qt::SplitVCursor);
        event->ignore();
        return;
    }
    const CursorModel::Cursor cursor = cursorAt(m_dragging);
    m_model->setPosition(cursor, divisionsAt(cursor, event->position()));
    event->accept();
}

void CursorOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging < 0 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = -1;
    event->accept();
}

void CursorOverlay::keyPressEvent(QKeyEvent *event)
{
    const bool time = CursorModel::isTimeCursor(m_selected);
    int direction = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = time ? -1 : 0;
        break;
    case Qt::Key_Right:
        direction = time ? 1 : 0;
        break;
    case Qt::Key_Down:
        direction = time ? 0 : -1;
        break;
    case Qt::Key_Up:
        direction = time ? 0 : 1;
        break;
    default:
        break;
    }
    if (direction == 0 || !m_model->isEnabled(m_selected)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double step = time ? kTimeStep : kLevelStep;
    const int count = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    // Whole steps from the centre, so that keys land on samples and sample units.
    const double steps = std::round(m_model->position(m_selected) / step) + direction * count;
    m_model->setPosition(m_selected, steps * step);
    event->accept();
}

void CursorOverlay::focusInEvent(QFocusEvent *event)
{
    // Coming in backwards selects the last cursor, forwards the first.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const bool forward = event->reason() == Qt::TabFocusReason;
        for (int k = 0; k < CursorModel::kCursorCount; ++k) {
            const int i = forward ? k : CursorModel::kCursorCount - 1 - k;
            if (m_model->isEnabled(cursorAt(i))) {
                m_selected = cursorAt(i);
                break;
            }
        }
    }
    update();
    QWidget::focusInEvent(event);
}

void CursorOverlay::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// Tab selects the next cursor that is on; past the last one it moves on to the next control.
bool CursorOverlay::focusNextPrevChild(bool next)
{
    for (int i = int(m_selected) + (next ? 1 : -1); i >= 0 && i < CursorModel::kCursorCount;
         i += next ? 1 : -1) {
        if (m_model->isEnabled(cursorAt(i))) {
            m_selected = cursorAt(i);
            update();
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}
