// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/referencestore.h"

#include <QList>
#include <QObject>

class QAction;
class QWidget;
class RefreshFeed;

// References A and B for the main window: "Save as Reference..." (Ctrl+Shift+R) copies a
// channel, or both, of the refresh the views show into A or B; "Load Reference..." reads one
// from a waveform CSV; "Show Reference A" and "Show Reference B" show or hide each. They are
// drawn over every display of the picture, never into it, and kept in a file of their own
// (ReferenceStore) each time they change.
class ReferenceTraces : public QObject
{
    Q_OBJECT

public:
    enum Slot { A = 0, B = 1 };
    // A channel to save: CH1, CH2, or both (CH1 into A, CH2 into B).
    enum Source { Ch1 = 1, Ch2 = 2, Both = 3 };

    // `feed`: the refresh the views show. `display`: the label drawn over. `storePath`: where
    // they are kept (ReferenceStore::defaultPath() in the program).
    ReferenceTraces(RefreshFeed *feed, QWidget *window, QWidget *display,
                    const QString &storePath = ReferenceStore::defaultPath());

    // The display menu's entries, appended after every other one.
    QList<QAction *> menuEntries() const;
    // Draws the references over another display of the picture (full screen, detached).
    void drawOver(QWidget *screen);

    // From the shown refresh; false, with the reason in `why`, when there is none or the
    // channel has no trace.
    bool saveFromShown(Slot slot, Source source, QString *why = nullptr);
    // From a waveform CSV Larkvane exported.
    bool loadCsv(Slot slot, int channel, const QString &path, QString *why = nullptr);

    const std::optional<Analysis::ReferenceTrace> &reference(Slot slot) const;
    bool isShown(Slot slot) const;
    void setShown(Slot slot, bool shown);
    RefreshFeed *feed() const { return m_feed; }

signals:
    void changed();

private:
    void put(Slot slot, Analysis::ReferenceTrace reference);
    void keep();
    void askAndSave();
    void askAndLoad();

    RefreshFeed *m_feed;
    QWidget *m_window;
    QString m_storePath;
    ReferenceStore::Slots m_slots;
    QAction *m_saveAction;
    QAction *m_loadAction;
    QAction *m_showActions[2];
};
