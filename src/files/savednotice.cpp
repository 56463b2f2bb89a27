// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/savednotice.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("...");

// The text with its middle replaced by "..." so that it is `length` characters long.
QString middleOut(const QString &text, qsizetype length)
{
    const qsizetype kept = std::max<qsizetype>(length - kEllipsis.size(), 0);
    return text.left(kept - kept / 2) + kEllipsis + text.right(kept / 2);
}

} // namespace

QString savedNotice(const QString &path, int maxPathLength)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString text = shown;
    if (shown.size() > maxPathLength) {
        const qsizetype slash = shown.lastIndexOf(QDir::separator());
        const QString folder = shown.left(slash + 1); // with its final separator
        const QString name = shown.mid(slash + 1);
        const qsizetype room = maxPathLength - name.size();
        if (room >= kEllipsis.size() + 1)
            text = middleOut(folder, room) + name;
        else
            text = kEllipsis + QDir::separator() + middleOut(name, maxPathLength - 4);
    }
    return QCoreApplication::translate("ScreenExport", "Saved %1").arg(text);
}
