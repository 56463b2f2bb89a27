// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/screenexport.h"

#include "settings/settings.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The folder kept for each kind of file: the screen's pictures, the traces' CSV.
Settings::Key keptFolder(bool forImage)
{
    return forImage ? Settings::Keys::Folders::images() : Settings::Keys::Folders::csv();
}
} // namespace

ScreenExport::ScreenExport(QWidget *window) : QObject(window), m_window(window) {}

void ScreenExport::saveImage(const QImage &image)
{
    // The image is implicitly shared: holding it costs nothing, and encoding waits until the
    // user has chosen a name.
    askForFile(true, QStringLiteral("png"), tr("PNG images (*.png)"),
               [image]() -> std::optional<QByteArray> {
                   QByteArray png;
                   QBuffer buffer(&png);
                   buffer.open(QIODevice::WriteOnly);
                   if (image.isNull() || !image.save(&buffer, "PNG"))
                       return std::nullopt;
                   return png;
               });
}

void ScreenExport::exportCsv(const QByteArray &csv)
{
    askForFile(false, QStringLiteral("csv"), tr("CSV files (*.csv)"),
               [csv]() -> std::optional<QByteArray> { return csv; });
}

QString ScreenExport::startFolder(bool forImage) const
{
    const QString &last = forImage ? m_lastImageFolder : m_lastCsvFolder;
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    // A new run: the folder this kind of file was last saved to, when it is still there.
    const QString kept = Settings::lastFolder(keptFolder(forImage));
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString standard = QStandardPaths::writableLocation(
        forImage ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    // A fresh account may have no Pictures or Documents folder yet; the home folder always is.
    return QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

QString ScreenExport::proposedFileName(const QDateTime &now, const QString &suffix)
{
    return QStringLiteral("larkvane-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QLatin1Char('.') + suffix;
}

QFileDialog *ScreenExport::saveDialog(bool forImage, const QString &suffix,
                                      const QStringList &filters)
{
    const QString proposed = QDir(startFolder(forImage))
                                 .filePath(proposedFileName(QDateTime::currentDateTime(), suffix));
    auto *dialog =
        new QFileDialog(m_window, forImage ? tr("Save Screen Image") : tr("Export Waveforms"),
                        proposed, filters.join(QStringLiteral(";;")));
    dialog->setObjectName(QStringLiteral("exportFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
    // Asking before replacing a file is the dialog's default; said here so it stays that way.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    return dialog;
}

void ScreenExport::askForFile(bool forImage, const QString &suffix, const QString &filter,
                              std::function<std::optional<QByteArray>()> content)
{
    QFileDialog *dialog = saveDialog(forImage, suffix, {filter});
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, forImage, content](const QString &path) {
                const std::optional<QByteArray> bytes = content();
                if (!bytes) {
                    warn(path, tr("The image could not be encoded as PNG."));
                    return;
                }
                if (writeFile(path, *bytes)) {
                    remember(forImage, path);
                    emit saved(path);
                }
            });
    dialog->open();
}

void ScreenExport::remember(bool forImage, const QString &path)
{
    QString &last = forImage ? m_lastImageFolder : m_lastCsvFolder;
    last = QFileInfo(path).absolutePath();
    Settings::setLastFolder(keptFolder(forImage), last);
}

void ScreenExport::exportWaveforms(const QByteArray &csv, OtherFormats other)
{
    const std::vector<WaveformFormat> &formats = WaveformFormats::all();
    QStringList filters;
    for (WaveformFormat format : formats) {
        switch (format) {
        case WaveformFormat::Csv:
            filters << tr("CSV files (*.csv)");
            break;
        case WaveformFormat::SigrokSession:
            filters << tr("sigrok sessions for PulseView and sigrok-cli (*.sr)");
            break;
        case WaveformFormat::Wav:
            filters << tr("WAV files of 32-bit floats, in volts (*.wav)");
            break;
        }
    }
    const auto formatOf = [formats, filters](const QString &filter) {
        const qsizetype index = filters.indexOf(filter);
        return index < 0 ? WaveformFormat::Csv : formats[std::size_t(index)];
    };
    QFileDialog *dialog = saveDialog(false, WaveformFormats::suffix(WaveformFormat::Csv), filters);
    // Another filter: the suffix added to a bare name and the extension of the name in the
    // field follow it, since a typed extension would otherwise choose the format.
    connect(dialog, &QFileDialog::filterSelected, dialog,
            [dialog, formatOf](const QString &filter) {
                const QString suffix = WaveformFormats::suffix(formatOf(filter));
                dialog->setDefaultSuffix(suffix);
                const QStringList chosen = dialog->selectedFiles();
                if (chosen.size() != 1 || QFileInfo(chosen.first()).isDir())
                    return;
                const QFileInfo name(chosen.first());
                for (WaveformFormat format : WaveformFormats::all()) {
                    if (WaveformFormats::suffix(format).compare(name.suffix(),
                                                                Qt::CaseInsensitive) == 0) {
                        dialog->selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
                        return;
                    }
                }
            });
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog, csv, other, formatOf](const QString &path) {
                const WaveformFormat format =
                    WaveformFormats::forPath(path, formatOf(dialog->selectedNameFilter()));
                if (format == WaveformFormat::Csv) {
                    if (writeFile(path, csv)) {
                        remember(false, path);
                        emit saved(path);
                    }
                    return;
                }
                writeFiles(other(format, path), path);
            });
    dialog->open();
}

void ScreenExport::writeFiles(const WaveformFiles &files, const QString &chosen)
{
    // One file: the path the dialog asked about replacing.
    if (files.paths.size() == 1 && files.paths.first() == chosen) {
        QString why;
        const std::optional<QByteArray> bytes = files.bytes(0, &why);
        if (!bytes)
            warn(chosen, why);
        else if (writeFile(chosen, *bytes)) {
            remember(false, chosen);
            emit saved(chosen);
        }
        return;
    }
    // A file per refresh, beside the name chosen: the dialog asked only about that name, so
    // files of these names already there are asked about here.
    int existing = 0;
    for (const QString &path : files.paths)
        existing += QFileInfo::exists(path) ? 1 : 0;
    if (existing == 0) {
        writeEach(files, chosen);
        return;
    }
    auto *box = new QMessageBox(
        QMessageBox::Question, tr("Replace files?"),
        //: %1 is how many files, %2 the first of them.
        tr("%1 of the files this export writes are there already, such as \"%2\". Replace "
           "them?")
            .arg(existing)
            .arg(QDir::toNativeSeparators(files.paths.first())),
        QMessageBox::Yes | QMessageBox::Cancel, m_window);
    box->setObjectName(QStringLiteral("exportReplaceFiles"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::Cancel);
    connect(box, &QMessageBox::finished, this, [this, files, chosen](int answer) {
        if (answer == QMessageBox::Yes)
            writeEach(files, chosen);
    });
    box->open();
}

void ScreenExport::writeEach(const WaveformFiles &files, const QString &chosen)
{
    // Each file is written whole; a failed write stops the export there, with the files before
    // it kept.
    QStringList written;
    int leftOut = 0;
    QString firstWhy;
    for (int i = 0; i < files.paths.size(); ++i) {
        QString why;
        const std::optional<QByteArray> bytes = files.bytes(i, &why);
        if (!bytes) {
            if (leftOut++ == 0)
                firstWhy = why;
            continue;
        }
        if (!writeFile(files.paths.at(i), *bytes))
            return;
        written << files.paths.at(i);
    }
    if (written.isEmpty()) {
        warn(chosen, firstWhy.isEmpty() ? tr("There is no refresh to write.") : firstWhy);
        return;
    }
    remember(false, written.first());
    emit savedFiles(written, leftOut, firstWhy);
}

bool ScreenExport::writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only on commit; cancelled, it removes the temporary file. Unbuffered, because a short
    // write (a disk that fills up half-way) must be seen here: QFileDevice's buffer would
    // hand the commit a short write that it does not treat as an error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        warn(path, file.errorString());
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        // After a short write the next one reports why the rest does not fit.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            file.commit(); // removes the temporary file
            warn(path, reason);
            return false;
        }
        written += count;
    }
    if (!file.commit()) {
        warn(path, file.errorString());
        return false;
    }
    return true;
}

void ScreenExport::warn(const QString &path, const QString &reason)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Not saved"),
                                tr("Could not save \"%1\":\n%2\n\nAny file of that name is "
                                   "unchanged.")
                                    .arg(QDir::toNativeSeparators(path), reason),
                                QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("exportFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
