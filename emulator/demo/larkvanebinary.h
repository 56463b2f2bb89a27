// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

namespace demo {

// The larkvane program to run: `explicitPath` when given (a bare name is looked up on PATH),
// else $LARKVANE_BIN, else "larkvane" beside this launcher, else ../src/larkvane or
// ../../src/larkvane from the launcher's folder (the install and the build-tree layouts).
// Empty, with the reason in `error`, when none is an executable file.
QString locateLarkvane(const QString &explicitPath, QString *error);

} // namespace demo
