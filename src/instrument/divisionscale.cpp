// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/divisionscale.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Far longer than any text the instrument writes ("10.0kV"); longer ones are not read at all,
// so a hostile header cannot make the reader work through megabytes.
constexpr qsizetype kLongestText = 32;

std::optional<double> prefixFactor(const QString &prefix)
{
    if (prefix.isEmpty())
        return 1.0;
    switch (prefix.at(0).unicode()) {
    case u'n':
        return 1e-9;
    case u'u':
    case u'\u00b5': // MICRO SIGN
    case u'\u03bc': // GREEK SMALL LETTER MU
        return 1e-6;
    case u'm':
        return 1e-3;
    case u'k':
        return 1e3;
    }
    return std::nullopt;
}

// A quantity per division must be above zero; a signed one (a level) may be anything finite.
enum class Sign { Positive, Any };

std::optional<double> readQuantity(const QString &text, QChar unit, Sign sign)
{
    if (text.size() > kLongestText)
        return std::nullopt;
    // Only ASCII digits, point, exponent and sign in the number; the blanks between number
    // and unit are plain spaces. \z instead of $ so a trailing line end is not accepted.
    static const QRegularExpression form(
        QStringLiteral("\\A *([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?) *"
                       "([nu\\x{00b5}\\x{03bc}mk]?)(.) *\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(3) != unit)
        return std::nullopt;
    const std::optional<double> factor = prefixFactor(match.captured(2));
    if (!factor)
        return std::nullopt;
    // QString::toDouble always reads the C form, whatever the user's locale.
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double value = number * *factor;
    if (!std::isfinite(value))
        return std::nullopt;
    if (sign == Sign::Positive && !(value > 0))
        return std::nullopt;
    return value + 0.0; // never a negative zero
}

} // namespace

std::optional<double> readSecondsPerDivision(const QString &text)
{
    return readQuantity(text, QLatin1Char('s'), Sign::Positive);
}

std::optional<double> readVoltsPerDivision(const QString &text)
{
    return readQuantity(text, QLatin1Char('V'), Sign::Positive);
}

std::optional<double> readVolts(const QString &text)
{
    return readQuantity(text, QLatin1Char('V'), Sign::Any);
}
