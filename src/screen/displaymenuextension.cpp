// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/displaymenuextension.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

DisplayMenuExtension::DisplayMenuExtension(QWidget *display, const QList<QAction *> &extra)
    : QObject(display), m_display(display), m_extra(extra)
{
    setObjectName(QStringLiteral("displayMenuExtension"));
    display->installEventFilter(this);
}

bool DisplayMenuExtension::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_display || event->type() != QEvent::ContextMenu ||
        m_display->contextMenuPolicy() != Qt::ActionsContextMenu)
        return QObject::eventFilter(watched, event);
    // The menu Qt would show for the widget's actions, the added entries below a separator.
    QMenu menu(m_display);
    menu.setObjectName(QStringLiteral("displayContextMenu"));
    menu.addActions(m_display->actions());
    menu.addSeparator();
    menu.addActions(m_extra);
    menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
}
