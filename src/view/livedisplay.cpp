// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/livedisplay.h"

#include <QEvent>
#include <QLabel>

LiveDisplay::LiveDisplay(QLabel *label, QObject *parent) : QObject(parent), m_label(label)
{
    // The form's start picture and every refresh's picture are opaque and scaled to the whole
    // label (no frame, no margin): the label paints each of its pixels itself.
    if (!label->pixmap().isNull() && label->hasScaledContents())
        label->setAttribute(Qt::WA_OpaquePaintEvent);
    label->window()->installEventFilter(this);
}

void LiveDisplay::show(const CycleSnapshot &snapshot)
{
    if (seen()) {
        m_held.reset();
        draw(snapshot);
    } else {
        m_held = snapshot;
    }
}

bool LiveDisplay::seen() const
{
    const QWidget *window = m_label->window();
    if (!m_windowShown)
        return true; // not shown yet: as before, the label always holds the last picture
    if (window->isVisible() && !window->isMinimized())
        return true;
    return m_otherViewShown && m_otherViewShown();
}

void LiveDisplay::draw(const CycleSnapshot &snapshot)
{
    // The label lets go of the last picture first: with nobody else holding it, the next one
    // is drawn on it in place, and the window keeps one picture rather than two.
    m_label->setPixmap(QPixmap());
    m_label->setPixmap(
        m_canvas.draw(snapshot.header, snapshot.hoffset, snapshot.data1, snapshot.data2));
}

bool LiveDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label->window()) {
        if (event->type() == QEvent::Show)
            m_windowShown = true;
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) &&
            m_held && seen()) {
            const CycleSnapshot held = *m_held;
            m_held.reset();
            draw(held);
        }
    }
    return QObject::eventFilter(watched, event);
}
