// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "argumenttext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace emu {

std::optional<double> parseNumber(QByteArrayView text)
{
    bool ok = false;
    const double value = text.trimmed().toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseQuantity(QByteArrayView text, QByteArrayView unit)
{
    QByteArrayView number = text.trimmed();
    const QByteArray lower = number.toByteArray().toLower();
    const QByteArray lowerUnit = unit.toByteArray().toLower();
    double factor = 1;
    if (lower.endsWith(lowerUnit)) {
        number.chop(unit.size());
        static constexpr std::array<std::pair<char, double>, 4> kPrefixes{
            {{'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'k', 1e3}}};
        if (!number.isEmpty()) {
            const char last = char(std::tolower(number.back()));
            for (const auto &[letter, multiplier] : kPrefixes) {
                if (last == letter) {
                    factor = multiplier;
                    number.chop(1);
                    break;
                }
            }
        }
    }
    const std::optional<double> value = parseNumber(number);
    if (!value)
        return std::nullopt;
    return *value * factor;
}

std::optional<bool> parseOnOff(QByteArrayView text)
{
    const QByteArrayView word = text.trimmed();
    if (word.compare("ON", Qt::CaseInsensitive) == 0 || word == "1")
        return true;
    if (word.compare("OFF", Qt::CaseInsensitive) == 0 || word == "0")
        return false;
    return std::nullopt;
}

QByteArray numberText(double value)
{
    // Adding zero turns a negative zero into 0, so it is never written as "-0".
    return QByteArray::number(value + 0.0, 'g', 6);
}

QByteArray siText(double value, QByteArrayView unit)
{
    static constexpr std::array<const char *, 7> kPrefixes{"n", "u", "m", "", "k", "M", "G"};
    constexpr int kUnitIndex = 3;
    if (value == 0)
        return QByteArray("0.00m") + unit.toByteArray();

    // Round to three significant digits first, so 999.7 becomes 1.00k rather than 1000.
    int exponent = int(std::floor(std::log10(std::fabs(value))));
    double digits = std::round(std::fabs(value) / std::pow(10.0, exponent - 2));
    if (digits >= 1000) {
        ++exponent;
        digits = std::round(digits / 10);
    } else if (digits < 100) {
        --exponent;
        digits = std::round(std::fabs(value) / std::pow(10.0, exponent - 2));
    }
    int group = exponent >= 0 ? exponent / 3 : -((2 - exponent) / 3);
    group = std::clamp(group, -kUnitIndex, int(kPrefixes.size()) - 1 - kUnitIndex);
    const int integerDigits = std::clamp(exponent - 3 * group + 1, 1, 3);
    const double mantissa = std::copysign(digits * std::pow(10.0, exponent - 2 - 3 * group), value);
    return QByteArray::number(mantissa, 'f', 3 - integerDigits) + kPrefixes[group + kUnitIndex] +
           unit.toByteArray();
}

QByteArray onOffText(bool on)
{
    return on ? QByteArrayLiteral("ON") : QByteArrayLiteral("OFF");
}

} // namespace emu
