// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The status bar's sign that a measurement log is being written: "Recording: 12 rows", the
// file in its tooltip; hidden while no log runs.

#include <QLabel>

class RecordingIndicator : public QLabel
{
    Q_OBJECT

public:
    explicit RecordingIndicator(QWidget *parent = nullptr);

    void showRecording(const QString &path, int rows);
    void showStopped();
};
