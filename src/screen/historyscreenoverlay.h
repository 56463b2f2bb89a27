// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Marks a picture as one from before, not the instrument's latest: a plain badge along the
// bottom of the display with the mark's words ("History 14:03:07.412 - 37 s ago - not live"),
// laid over the picture as a separate, otherwise transparent widget, so the picture under it
// (and a copy of it) is untouched; mouse events pass through.

#include <QWidget>

class HistoryScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // Covers `screen` and follows its size; hidden while the text is empty.
    explicit HistoryScreenOverlay(QWidget *screen);

    void setText(const QString &text);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
