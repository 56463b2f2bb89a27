// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordingopener.h"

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
    // The recording's file reader is not part of this build yet.
    return fail(QCoreApplication::translate("RecordingOpener",
                                            "Cannot open %1: this build cannot read recordings "
                                            "yet.")
                    .arg(path));
}

} // namespace RecordingOpener
