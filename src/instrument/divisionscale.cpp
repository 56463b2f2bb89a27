// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/divisionscale.h"

#include <cmath>

namespace {

// Far longer than any text the instrument writes ("10.0kV"); longer ones are not read at all,
// so a hostile header cannot make the reader work through megabytes.
constexpr qsizetype kLongestText = 32;

bool isPrefix(QChar c)
{
    switch (c.unicode()) {
    case u'n':
    case u'u':
    case u'\u00b5': // MICRO SIGN
    case u'\u03bc': // GREEK SMALL LETTER MU
    case u'm':
    case u'k':
        return true;
    }
    return false;
}

double prefixFactor(QChar prefix)
{
    switch (prefix.unicode()) {
    case u'n':
        return 1e-9;
    case u'u':
    case u'\u00b5':
    case u'\u03bc':
        return 1e-6;
    case u'm':
        return 1e-3;
    case u'k':
        return 1e3;
    }
    return 1.0;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9'; // ASCII digits only
}

// Whether `number` is a decimal number in the C form, wholly: an optional sign, digits with an
// optional point and more digits (or a point and digits), an optional exponent.
bool isCNumber(QStringView number)
{
    qsizetype i = 0;
    const qsizetype size = number.size();
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < size && isDigit(number.at(i)))
            ++i;
        return i - from;
    };
    if (i < size && (number.at(i) == u'+' || number.at(i) == u'-'))
        ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < size && number.at(i) == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < size && (number.at(i) == u'e' || number.at(i) == u'E')) {
        ++i;
        if (i < size && (number.at(i) == u'+' || number.at(i) == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == size;
}

// A quantity per division must be above zero; a signed one (a level) may be anything finite.
enum class Sign { Positive, Any };

std::optional<double> readQuantity(const QString &text, QChar unit, Sign sign)
{
    if (text.size() > kLongestText)
        return std::nullopt;
    // Read from the end: plain spaces, the unit, an optional prefix right before it, plain
    // spaces, and the number after plain spaces from the start. Only ASCII digits, point,
    // exponent and sign in the number; no other blank (a line end neither) anywhere.
    QStringView rest(text);
    while (rest.endsWith(u' '))
        rest.chop(1);
    if (rest.isEmpty() || rest.back() != unit)
        return std::nullopt;
    rest.chop(1);
    double factor = 1.0;
    if (!rest.isEmpty() && isPrefix(rest.back())) {
        factor = prefixFactor(rest.back());
        rest.chop(1);
    }
    while (rest.endsWith(u' '))
        rest.chop(1);
    while (rest.startsWith(u' '))
        rest = rest.sliced(1);
    if (!isCNumber(rest))
        return std::nullopt;
    // QString::toDouble always reads the C form, whatever the user's locale.
    bool ok = false;
    const double number = rest.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double value = number * factor;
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
