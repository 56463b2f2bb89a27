// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordingopener.h"

#include "recording/recordingreader.h"
#include "viewer/recordingfileframes.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RecordingOpener {

std::unique_ptr<RecordedFrames> open(const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return nullptr;
    };
    const QFileInfo file(path);
    if (!file.exists())
        //: %1 is the file's path.
        return fail(
            QCoreApplication::translate("RecordingOpener", "Cannot open %1: there is no such file.")
                .arg(path));
    if (!file.isFile() || !file.isReadable())
        return fail(QCoreApplication::translate("RecordingOpener",
                                                "Cannot open %1: it is no file that can be read.")
                        .arg(path));
    auto reader = std::make_unique<RecordingReader>();
    if (!reader->open(path))
        return fail(reader->errorString());
    return std::make_unique<RecordingFileFrames>(std::move(reader));
}

} // namespace RecordingOpener
