// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// larkvane-imagegen OUTDIR [ICONDIR]: draws back.png and icon.png into OUTDIR and, given
// ICONDIR, the icon at the theme's smaller sizes into ICONDIR/<n>x<n>/com.tormesk.Larkvane.png
// (the 512-pixel one is OUTDIR/icon.png).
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
    if (args.size() != 2 && args.size() != 3) {
        QTextStream(stderr) << "usage: larkvane-imagegen OUTDIR [ICONDIR]\n";
        return 2;
    }
    for (const QString &dir : args.mid(1)) {
        if (!QDir(dir).exists()) {
            QTextStream(stderr) << "larkvane-imagegen: no such directory " << dir << '\n';
            return 1;
        }
    }
    const QDir outDir(args.at(1));

    bool ok = save(drawBackgroundPicture(), outDir, QStringLiteral("back.png")) &&
              save(drawAppIcon(512), outDir, QStringLiteral("icon.png"));
    if (args.size() == 3) {
        const QDir iconDir(args.at(2));
        for (const int size : kThemeIconSizes) {
            if (size == 512 || !ok)
                continue;
            const QString sizeDir = QStringLiteral("%1x%1").arg(size);
            ok = iconDir.mkpath(sizeDir) && save(drawAppIcon(size), QDir(iconDir.filePath(sizeDir)),
                                                 QStringLiteral("com.tormesk.Larkvane.png"));
        }
    }
    return ok ? 0 : 1;
}
