// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Adds entries to the context menu of a widget that shows its own actions as its menu
// (Qt::ActionsContextMenu): the widget's actions first, as before, then a separator and the
// added ones. The added actions do not become actions of the widget, so the widget's own list
// stays what it was.
class DisplayMenuExtension : public QObject
{
    Q_OBJECT

public:
    DisplayMenuExtension(QWidget *display, const QList<QAction *> &extra);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_display;
    QList<QAction *> m_extra;
};
