// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {

// Where the build puts the program's compiled translations (qt_add_translations' prefix).
const QString kOwnFolder = QStringLiteral(":/i18n");

// "de_DE.UTF-8@euro" -> "de_DE"
QString localeName(const QString &setting)
{
    QString name = setting;
    // Each mark cuts what the one before it left, so a setting with only one of them works too:
    // "de_DE@euro" passes the dot untouched and then loses "@euro".
    for (const QChar end : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    return name.trimmed();
}

bool isSourceLanguage(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

} // namespace

QStringList uiLanguages()
{
    // A variable set to an empty text counts as unset: with LC_ALL="" and LANG="de_DE.UTF-8" the
    // value is LANG's.
    const QString messages = [] {
        for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const QString value = qEnvironmentVariable(variable);
            if (!value.isEmpty())
                return value;
        }
        return QString();
    }();
    // Like gettext: the C locale is English whatever LANGUAGE says.
    if (isSourceLanguage(localeName(messages)))
        return {};
    QStringList wanted;
    const QString language = qEnvironmentVariable("LANGUAGE");
    for (const QString &entry : language.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        wanted.append(localeName(entry));
    // The locale itself comes after LANGUAGE's entries: "fr:es" with LANG="de_DE.UTF-8" gives fr,
    // es, de_DE.
    wanted.append(localeName(messages));
    // An entry such as ".UTF-8" is cut down to nothing; left in, install() would take it for the
    // sources' language and stop there.
    wanted.removeAll(QString());
    return wanted;
}

QString install(QCoreApplication &app)
{
    // English or C in the list ends the search rather than being skipped: "en:de" loads nothing,
    // though German follows.
    for (const QString &wanted : uiLanguages()) {
        if (isSourceLanguage(wanted))
            return {};
        // English is the sources' language: nothing to load.
        if (wanted == QLatin1String("en") || wanted.startsWith(QLatin1String("en_")))
            return {};
        auto *own = new QTranslator(&app);
        const QLocale locale(wanted);
        if (!own->load(locale, QStringLiteral("larkvane"), QStringLiteral("_"), kOwnFolder)) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        auto *qt = new QTranslator(&app);
        // Qt's texts are optional: without a catalogue for them the program's translator stays
        // installed and the language still counts as found.
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return wanted;
    }
    return {};
}

} // namespace Translations
