// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "settings/windowgeometrykeeper.h"

#include "settings/settings.h"

#include <QEvent>
#include <QWidget>

WindowGeometryKeeper::WindowGeometryKeeper(QWidget *window, const QString &name)
    : QObject(window), m_window(window), m_name(name)
{
    setObjectName(name + QStringLiteral("GeometryKeeper"));
    m_restored = Settings::restoreGeometry(m_name, m_window);
    m_window->installEventFilter(this);
}

void WindowGeometryKeeper::save() const
{
    Settings::saveGeometry(m_name, m_window);
}

bool WindowGeometryKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window goes: its geometry is still the one the user sees.
    if (watched == m_window && event->type() == QEvent::Close && m_window->isVisible())
        save();
    return QObject::eventFilter(watched, event);
}
