// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDateTime;
class QWidget;

// Saving what the window shows into files the user names: the screen image as PNG and the
// traces as CSV. Each save asks with a file dialog (Pictures or Documents at first, then the
// last folder used while the program runs, or in a new run the folder kept for that kind of
// file; a time-stamped name; the extension added when none is typed; a question before
// replacing a file) and writes through QSaveFile, so a failed write leaves any existing file
// as it was and no partial file behind. A failure shows a warning naming the file and the
// reason. The folders kept are Settings::Keys::Folders::images() and csv().
//
// The dialogs and warnings are window-modal and opened without a nested event loop, so the
// refresh goes on while the user chooses; the content is taken when the save is asked for.
class ScreenExport : public QObject
{
    Q_OBJECT

public:
    explicit ScreenExport(QWidget *window);

    void saveImage(const QImage &image);
    void exportCsv(const QByteArray &csv);

    // Writes bytes to path as one whole file, or warns and leaves the path as it was.
    bool writeFile(const QString &path, const QByteArray &bytes);

    // The folder the next dialog starts in.
    QString startFolder(bool forImage) const;

    // The name the dialog proposes: "larkvane-20261217-143005" plus the suffix.
    static QString proposedFileName(const QDateTime &now, const QString &suffix);

signals:
    // A save or export has written its file whole.
    void saved(const QString &path);

private:
    void askForFile(bool forImage, const QString &suffix, const QString &filter,
                    std::function<std::optional<QByteArray>()> content);
    void warn(const QString &path, const QString &reason);

    QWidget *m_window;
    // The folder of the last image and of the last CSV file saved in this run, each kept
    // apart; empty until a save of that kind has succeeded.
    QString m_lastImageFolder;
    QString m_lastCsvFolder;
};
