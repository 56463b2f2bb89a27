// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/engineeringnotation.h"

#include <cmath>

namespace Measure {
namespace {

constexpr int kSignificantDigits = 4;

// The locale's digits and signs, but never a group separator ("1234", not "1,234").
QLocale plain(const QLocale &locale)
{
    QLocale result(locale);
    result.setNumberOptions(result.numberOptions() | QLocale::OmitGroupSeparator);
    return result;
}

// The power of ten of the leading digit of `value` once rounded to four significant digits.
int roundedExponent(double value)
{
    int exponent = int(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, kSignificantDigits - 1 - exponent);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    if (rounded >= std::pow(10.0, exponent + 1))
        ++exponent;
    return exponent;
}

QString withUnit(const QString &number, const QString &unit)
{
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

} // namespace

QString engineeringText(double value, const QString &unit, const QLocale &locale)
{
    const QLocale l = plain(locale);
    if (value == 0 || !std::isfinite(value))
        return withUnit(l.toString(0.0, 'f', kSignificantDigits - 1), unit);
    const int exponent = roundedExponent(value);
    const int thousands = int(std::floor(exponent / 3.0));
    static const char *const kPrefixes[] = {"p", "n", "u", "m", "", "k", "M", "G"};
    constexpr int kLowest = -4; // pico
    constexpr int kHighest = 3; // giga
    if (thousands < kLowest || thousands > kHighest) {
        const double mantissa = value / std::pow(10.0, exponent);
        QString text = l.toString(mantissa, 'f', kSignificantDigits - 1);
        text += QLatin1Char('e') + l.toString(exponent);
        return withUnit(text, unit);
    }
    const double mantissa = value / std::pow(10.0, 3 * thousands);
    const int decimals = kSignificantDigits - 1 - (exponent - 3 * thousands);
    return withUnit(l.toString(mantissa, 'f', decimals),
                    QLatin1String(kPrefixes[thousands - kLowest]) + unit);
}

QString significantText(double value, const QString &unit, const QLocale &locale)
{
    const QLocale l = plain(locale);
    if (value == 0 || !std::isfinite(value))
        return withUnit(l.toString(0.0, 'f', kSignificantDigits - 1), unit);
    const int exponent = roundedExponent(value);
    // Below 1e-12 the digits would run long: the same power-of-ten form as above.
    if (exponent < -12 || exponent > 15) {
        const double mantissa = value / std::pow(10.0, exponent);
        return withUnit(l.toString(mantissa, 'f', kSignificantDigits - 1) + QLatin1Char('e') +
                            l.toString(exponent),
                        unit);
    }
    const int decimals = std::max(0, kSignificantDigits - 1 - exponent);
    return withUnit(l.toString(value, 'f', decimals), unit);
}

} // namespace Measure
