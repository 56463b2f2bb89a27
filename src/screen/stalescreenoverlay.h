// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Marks the display label's picture as stale: a red frame and a band across it with a title
// ("Disconnected" while the instrument is gone) and the reason in a second line, laid over the
// label as a separate, otherwise transparent widget. The label's own pixmap stays the last
// good picture (so a screenshot copies it unmarked), and the veil lets every mouse event
// through.

#include <QString>
#include <QWidget>

class StaleScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; hidden until setStale(true).
    explicit StaleScreenOverlay(QWidget *screen);

    void setStale(bool stale);
    // The band's two lines; the link's loss ("Disconnected", "Last picture before the link was
    // lost - not live") until set.
    void setTexts(const QString &title, const QString &note);
    QString title() const { return m_title; }
    QString note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_note;
};
