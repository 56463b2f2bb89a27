// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/overlayfollower.h"

#include <QEvent>
#include <QWidget>

OverlayFollower::OverlayFollower(QWidget *overlay, std::function<void()> resized)
    : QObject(overlay), m_overlay(overlay), m_resized(std::move(resized))
{
    QWidget *screen = overlay->parentWidget();
    overlay->setGeometry(screen->rect());
    screen->installEventFilter(this);
}

bool OverlayFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay->parentWidget() && event->type() == QEvent::Resize) {
        m_overlay->setGeometry(m_overlay->parentWidget()->rect());
        if (m_resized)
            m_resized();
    }
    return QObject::eventFilter(watched, event);
}
