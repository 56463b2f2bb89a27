// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/csvtext.h"

namespace {

constexpr QChar kGuard = QLatin1Char('\'');

bool isFieldSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';');
}

bool isFormulaStart(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('@') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// A field beginning here would be read as a formula, or as a quoted field whose text is one.
bool needsGuard(QStringView rest)
{
    if (rest.isEmpty())
        return false;
    if (isFormulaStart(rest.front()))
        return true;
    return rest.front() == QLatin1Char('"');
}

// Control characters replaced, a guard in front of every place a field could start with a
// formula; `atFieldStart` says whether the text's own beginning starts a field.
QString guarded(const QString &text, bool atFieldStart)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text)
        cleaned += c.category() == QChar::Other_Control ? QChar(QChar::ReplacementCharacter) : c;

    QString result;
    result.reserve(cleaned.size() + 8);
    if (atFieldStart && needsGuard(cleaned))
        result += kGuard;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        result += cleaned.at(i);
        if (isFieldSeparator(cleaned.at(i)) && needsGuard(QStringView(cleaned).mid(i + 1)))
            result += kGuard;
    }
    return result;
}

QString doubledQuotes(QString text)
{
    return text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

} // namespace

namespace CsvText {

QString outsideField(const QString &text)
{
    const QString field = guarded(text, true);
    const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char(';')) ||
                       field.contains(QLatin1Char('"'));
    return quote ? QLatin1Char('"') + doubledQuotes(field) + QLatin1Char('"') : field;
}

QString outsideInComment(const QString &text)
{
    return QLatin1Char('"') + doubledQuotes(guarded(text, false)) + QLatin1Char('"');
}

bool startsLikeFormula(QStringView field)
{
    return !field.isEmpty() && isFormulaStart(field.front());
}

} // namespace CsvText
