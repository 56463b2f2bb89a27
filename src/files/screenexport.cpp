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

void ScreenExport::askForFile(bool forImage, const QString &suffix, const QString &filter,
                              std::function<std::optional<QByteArray>()> content)
{
    const QString proposed = QDir(startFolder(forImage))
                                 .filePath(proposedFileName(QDateTime::currentDateTime(), suffix));
    auto *dialog = new QFileDialog(
        m_window, forImage ? tr("Save Screen Image") : tr("Export Waveforms"), proposed, filter);
    dialog->setObjectName(QStringLiteral("exportFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
    // Asking before replacing a file is the dialog's default; said here so it stays that way.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, forImage, content](const QString &path) {
                const std::optional<QByteArray> bytes = content();
                if (!bytes) {
                    warn(path, tr("The image could not be encoded as PNG."));
                    return;
                }
                if (writeFile(path, *bytes)) {
                    QString &last = forImage ? m_lastImageFolder : m_lastCsvFolder;
                    last = QFileInfo(path).absolutePath();
                    Settings::setLastFolder(keptFolder(forImage), last);
                    emit saved(path);
                }
            });
    dialog->open();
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
