// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/scaledscreenview.h"

#include "instrument/instrumentfacts.h"

#include <QLabel>
#include <QPainter>

ScaledScreenView::ScaledScreenView(QWidget *parent) : QWidget(parent), m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("scaledScreenView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture->setObjectName(QStringLiteral("scaledScreenPicture"));
    m_picture->setScaledContents(true);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layOut();
}

void ScaledScreenView::setPicture(const QPixmap &picture)
{
    m_picture->setPixmap(picture);
    layOut();
}

QPixmap ScaledScreenView::picture() const
{
    return m_picture->pixmap();
}

QRect ScaledScreenView::pictureRect() const
{
    return m_picture->geometry();
}

QWidget *ScaledScreenView::pictureWidget() const
{
    return m_picture;
}

void ScaledScreenView::addOverlay(QWidget *overlay)
{
    overlay->setParent(m_picture);
    overlay->setGeometry(m_picture->rect());
    // A guarded pointer forgets an overlay deleted before the view, and needs no connection
    // that could still fire while the view itself is being torn down.
    m_overlays.removeIf([](const QPointer<QWidget> &known) { return known.isNull(); });
    m_overlays.push_back(overlay);
}

QRect ScaledScreenView::fitKeepingAspect(const QSize &picture, const QRect &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return QRect(area.topLeft(), QSize(0, 0));
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - fitted.width()) / 2,
                 area.top() + (area.height() - fitted.height()) / 2, fitted.width(),
                 fitted.height());
}

QSize ScaledScreenView::sizeHint() const
{
    return QSize(Instrument::kScreenWidth, Instrument::kScreenHeight);
}

void ScaledScreenView::resizeEvent(QResizeEvent *)
{
    layOut();
}

void ScaledScreenView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void ScaledScreenView::layOut()
{
    // Before the first picture, the screen's own size stands for it: the aspect is the same.
    const QSize pictureSize = m_picture->pixmap().isNull()
                                  ? QSize(Instrument::kScreenWidth, Instrument::kScreenHeight)
                                  : m_picture->pixmap().size();
    m_picture->setGeometry(fitKeepingAspect(pictureSize, rect()));
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays)) {
        if (overlay)
            overlay->setGeometry(m_picture->rect());
    }
}
