// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A sweep's CSV written where the command line names it: whole through QSaveFile, or not at
// all (a file already there stays as it was).

#include <QByteArray>
#include <QString>

namespace ResponseCsvFile {

// False, with *error saying why, when the file cannot be written whole.
bool save(const QString &path, const QByteArray &csv, QString *error);

} // namespace ResponseCsvFile
