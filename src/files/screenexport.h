// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "files/waveformformat.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDateTime;
class QFileDialog;
class QWidget;

// Saving what the window shows into files the user names: the screen image as PNG and the
// traces as CSV, or as a sigrok session or a WAV file for other tools. Each save asks with a file
// dialog (Pictures or Documents at first, then the last folder used while the program runs, or in a
// new run the folder kept for that kind of file; a time-stamped name; the extension added when none
// is typed; a question before replacing a file) and writes through QSaveFile, so a failed write
// leaves any existing file as it was and no partial file behind. A failure shows a warning naming
// the file and the reason. The folders kept are Settings::Keys::Folders::images() and csv().
//
// The dialogs and warnings are window-modal and opened without a nested event loop, so the
// refresh goes on while the user chooses; the content is taken when the save is asked for.
class ScreenExport : public QObject
{
    Q_OBJECT

public:
    explicit ScreenExport(QWidget *window);

    // The files of the chosen path in a format other than CSV.
    using WaveformFiles = ::WaveformFiles;
    using OtherFormats = std::function<WaveformFiles(WaveformFormat format, const QString &path)>;

    void saveImage(const QImage &image);
    void exportCsv(const QByteArray &csv);
    // The traces: CSV (the default, the filter offered first) or, by the filter chosen or the
    // extension typed, a sigrok session or a WAV file, whose files `other` makes.
    void exportWaveforms(const QByteArray &csv, OtherFormats other);

    // Writes bytes to path as one whole file, or warns and leaves the path as it was.
    bool writeFile(const QString &path, const QByteArray &bytes);

    // The folder the next dialog starts in.
    QString startFolder(bool forImage) const;

    // The name the dialog proposes: "larkvane-20261217-143005" plus the suffix.
    static QString proposedFileName(const QDateTime &now, const QString &suffix);

signals:
    // A save or export has written its file whole.
    void saved(const QString &path);
    // An export of a file per refresh has written these files whole; leftOut refreshes had no
    // file, the first of them for the reason `why`.
    void savedFiles(const QStringList &paths, int leftOut, const QString &why);

private:
    QFileDialog *saveDialog(bool forImage, const QString &suffix, const QStringList &filters);
    void askForFile(bool forImage, const QString &suffix, const QString &filter,
                    std::function<std::optional<QByteArray>()> content);
    void remember(bool forImage, const QString &path);
    void writeFiles(const WaveformFiles &files, const QString &chosen);
    void writeEach(const WaveformFiles &files, const QString &chosen);
    void warn(const QString &path, const QString &reason);

    QWidget *m_window;
    // The folder of the last image and of the last CSV file saved in this run, each kept
    // apart; empty until a save of that kind has succeeded.
    QString m_lastImageFolder;
    QString m_lastCsvFolder;
};
