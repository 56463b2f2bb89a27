// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "larkvanebinary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace demo {

namespace {

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString locateLarkvane(const QString &explicitPath, QString *error)
{
    QString wanted = explicitPath;
    if (wanted.isEmpty())
        wanted = qEnvironmentVariable("LARKVANE_BIN");
    if (!wanted.isEmpty()) {
        const QString path =
            wanted.contains(QLatin1Char('/')) ? wanted : QStandardPaths::findExecutable(wanted);
        if (!path.isEmpty() && isExecutableFile(path))
            return QFileInfo(path).absoluteFilePath();
        *error = QStringLiteral("\"%1\" is not an executable program").arg(wanted);
        return {};
    }

    const QDir here(QCoreApplication::applicationDirPath());
    const QStringList candidates = {
        here.filePath(QStringLiteral("larkvane")),
        here.filePath(QStringLiteral("../src/larkvane")),
        here.filePath(QStringLiteral("../../src/larkvane")),
    };
    for (const QString &candidate : candidates) {
        if (isExecutableFile(candidate))
            return QDir::cleanPath(candidate);
    }
    *error = QStringLiteral("cannot find larkvane (looked at %1); give --binary or set "
                            "LARKVANE_BIN")
                 .arg(candidates.join(QStringLiteral(", ")));
    return {};
}

} // namespace demo
