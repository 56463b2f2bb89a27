// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The display's right-click menu: the display label's own actions first (Copy Screen Image,
// Save Screen Image..., Export Waveforms...), then a separator and the entries added here
// (the refresh rate, pause, full screen, the detached window). The label keeps its own
// actions and its Qt::ActionsContextMenu policy; the menu is shown from an event filter, for
// the label and for every other display attached (full screen, detached window).

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

class DisplayMenu : public QObject
{
    Q_OBJECT

public:
    // actionSource: the widget whose actions come first (the display label).
    DisplayMenu(QWidget *actionSource, QObject *parent);

    void addEntries(const QList<QAction *> &entries);
    // Shows the menu when `display` asks for a context menu.
    void attach(QWidget *display);

    // A new menu of every entry, owned by parent (deleted when closed once shown).
    QMenu *build(QWidget *parent) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_actionSource;
    QList<QAction *> m_entries;
};
