// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurelog/recordingindicator.h"

#include <QDir>

// A status bar label that stays hidden until showRecording() gives it a row count and a path, and
// hides again on showStopped().
RecordingIndicator::RecordingIndicator(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("recordingIndicator"));
    setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #2e7d32; "
                                 "font-weight: bold; padding: 0px 8px; }"));
    hide();
}

void RecordingIndicator::showRecording(const QString &path, int rows)
{
    // Only 1 takes the singular; a log just started reads "Recording: 0 rows".
    setText(rows == 1 ? tr("Recording: 1 row") : tr("Recording: %1 rows").arg(rows));
    setToolTip(tr("Measurements are logged to \"%1\"").arg(QDir::toNativeSeparators(path)));
    show();
}

// The old text and tooltip stay set but unseen until showRecording() replaces them.
void RecordingIndicator::showStopped()
{
    hide();
}
