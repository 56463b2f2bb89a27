// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recorder/refreshrecordingindicator.h"

#include <QDir>

RefreshRecordingIndicator::RefreshRecordingIndicator(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("refreshRecordingIndicator"));
    // Red as a recording sign is: apart from the measurement log's green.
    setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #c62828; "
                                 "font-weight: bold; padding: 0px 8px; }"));
    hide();
}

QString RefreshRecordingIndicator::elapsedText(qint64 ms)
{
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(seconds / 60 % 60, seconds >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    return QString::number(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds;
}

QString RefreshRecordingIndicator::sizeText(qint64 bytes)
{
    if (bytes < 1000 * 1000)
        return QStringLiteral("%1 kB").arg((bytes + 999) / 1000);
    if (bytes < qint64(1000) * 1000 * 1000)
        return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(double(bytes) / 1e9, 0, 'f', 1);
}

void RefreshRecordingIndicator::showRecording(const State &state)
{
    QString text = state.paused ? tr("REC paused %1").arg(elapsedText(state.elapsedMs))
                                : tr("REC %1").arg(elapsedText(state.elapsedMs));
    text += QStringLiteral(" - ") +
            tr("%n refreshes", nullptr, int(qMin<qint64>(state.stored, INT_MAX)));
    if (state.captures >= 0)
        text += QStringLiteral(" - ") +
                tr("%n captures", nullptr, int(qMin<qint64>(state.captures, INT_MAX)));
    text += QStringLiteral(" - ") + sizeText(state.fileBytes);
    setText(text);
    //: %1 is the file's path; %2 how many refreshes came, %3 how many of them were stored.
    setToolTip(tr("Every refresh is recorded to \"%1\" (%2 refreshes came, %3 stored)")
                   .arg(QDir::toNativeSeparators(state.path))
                   .arg(state.counted)
                   .arg(state.stored));
    show();
}

void RefreshRecordingIndicator::showStopped()
{
    hide();
}
