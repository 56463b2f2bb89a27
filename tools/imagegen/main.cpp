// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// larkvane-imagegen OUTDIR: draws back.png and icon.png into OUTDIR.
#include "appicon.h"
#include "backgroundpicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace {

bool save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    // Full compression: the pictures are committed, and the program decodes the background
    // once a second, which is cheap at any level.
    if (!image.save(path, "PNG", 0)) {
        QTextStream(stderr) << "larkvane-imagegen: cannot write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures only: no window system is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: larkvane-imagegen OUTDIR\n";
        return 2;
    }
    const QDir outDir(args.at(1));
    if (!outDir.exists()) {
        QTextStream(stderr) << "larkvane-imagegen: no such directory " << args.at(1) << '\n';
        return 1;
    }

    const bool ok = save(drawBackgroundPicture(), outDir, QStringLiteral("back.png")) &&
                    save(drawAppIcon(), outDir, QStringLiteral("icon.png"));
    return ok ? 0 : 1;
}
