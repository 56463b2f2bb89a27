// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/displaymenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

DisplayMenu::DisplayMenu(QWidget *actionSource, QObject *parent)
    : QObject(parent), m_actionSource(actionSource)
{
    attach(actionSource);
}

void DisplayMenu::addEntries(const QList<QAction *> &entries)
{
    m_entries += entries;
}

void DisplayMenu::attach(QWidget *display)
{
    display->installEventFilter(this);
}

QMenu *DisplayMenu::build(QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("displayMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(m_actionSource->actions());
    if (!m_entries.isEmpty()) {
        menu->addSeparator();
        menu->addActions(m_entries);
    }
    return menu;
}

bool DisplayMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *display = static_cast<QWidget *>(watched);
    // Shown without a nested event loop: the live view goes on refreshing meanwhile.
    build(display)->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
    event->accept();
    return true;
}
