// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The status bar's sign of a recording of every refresh (`refreshRecordingIndicator`): the
// time it has run, the refreshes stored, the captures while re-arming, the file's size, and,
// while the instrument is away, that it is paused. The measurement log keeps a sign of its own.
// Hidden while nothing is recorded.

#include <QLabel>

class RefreshRecordingIndicator : public QLabel
{
    Q_OBJECT

public:
    explicit RefreshRecordingIndicator(QWidget *parent = nullptr);

    struct State
    {
        QString path;
        qint64 elapsedMs = 0;
        qint64 stored = 0;
        qint64 counted = 0;
        qint64 fileBytes = 0;
        qint64 captures = -1; // -1: not re-arming
        bool paused = false;  // the instrument is away
    };
    void showRecording(const State &state);
    void showStopped();

    // "1:02:03" (under an hour: "2:03").
    static QString elapsedText(qint64 ms);
    // "830 kB", "1.2 MB", "2.0 GB".
    static QString sizeText(qint64 bytes);
};
