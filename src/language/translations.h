// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QStringList>

class QCoreApplication;

// The program's texts and Qt's own (standard buttons, file dialogs, the command-line parser's
// errors) in the user's language.
namespace Translations {

// The languages the user asked for, most wanted first: LANGUAGE (a colon-separated list),
// else the first set of LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" ask for the sources'
// English, and give an empty list.
QStringList uiLanguages();

// Installs, on `app` and owned by it, the program's translator and Qt's for the first of
// uiLanguages() the program has a translation for. Returns that language ("de", "es"), or an
// empty text when the program stays in English. Needs an application object; a
// QCoreApplication is enough.
QString install(QCoreApplication &app);

} // namespace Translations
