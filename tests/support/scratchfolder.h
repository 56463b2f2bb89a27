// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Folders for a test's files, below one temporary folder that goes with the test object.
class ScratchFolder
{
public:
    // The folder `name` (may hold slashes), made empty: whatever an earlier case left in it
    // is gone.
    QString freshFolder(const QString &name)
    {
        const QString path = m_root.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

private:
    QTemporaryDir m_root;
};
