// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Keeps one window's place and size between runs under a name of its own ("MainWindow",
// "displayWindow", "measurementsWindow"): restores them when built (only when some are kept,
// so a first run shows the window exactly as it is built) and saves them whenever the window
// is closed, or when save() is called.
//
//     new WindowGeometryKeeper(window, Settings::measurementsWindowGroup());

#include <QObject>
#include <QString>

class QWidget;

class WindowGeometryKeeper : public QObject
{
    Q_OBJECT

public:
    // A child of window; restores the kept geometry at once.
    WindowGeometryKeeper(QWidget *window, const QString &name);

    // Whether a kept geometry was applied when built.
    bool restored() const { return m_restored; }
    void save() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QString m_name;
    bool m_restored = false;
};
