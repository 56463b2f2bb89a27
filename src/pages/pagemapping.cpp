// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/pagemapping.h"

#include "instrument/divisionscale.h"

#include <algorithm>
#include <cmath>

namespace PageMapping {

namespace {

// Far longer than any word the instrument writes; a longer report is no word of a list.
constexpr qsizetype kLongestWord = 32;
// Two per-division values are the same when they differ by less than this part of either.
constexpr double kSameValue = 1e-6;
// A value this close to a slider step is that step, not a value between steps.
constexpr double kOnStep = 1e-3;

std::optional<double> quantityOf(const QString &text, Quantity quantity)
{
    return quantity == Quantity::SecondsPerDivision ? readSecondsPerDivision(text)
                                                    : readVoltsPerDivision(text);
}

} // namespace

std::optional<int> indexOfWord(const QStringList &items, const QString &reported)
{
    if (reported.size() > kLongestWord)
        return std::nullopt;
    const QString word = reported.trimmed();
    if (word.isEmpty())
        return std::nullopt;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).compare(word, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<int> indexOfQuantity(const QStringList &items, const QString &reported,
                                   Quantity quantity)
{
    const std::optional<double> value = quantityOf(reported, quantity);
    if (!value)
        return std::nullopt;
    for (int i = 0; i < items.size(); ++i) {
        const std::optional<double> item = quantityOf(items.at(i), quantity);
        if (item && std::fabs(*value - *item) <= kSameValue * std::max(*value, *item))
            return i;
    }
    return std::nullopt;
}

std::optional<SliderPosition> sliderPosition(double value, double stepsPerUnit, int minimum,
                                             int maximum)
{
    const double steps = value * stepsPerUnit;
    if (!std::isfinite(steps))
        return std::nullopt;
    const double nearest = std::round(steps);
    if (nearest < minimum || nearest > maximum)
        return std::nullopt;
    // + 0 turns a negative zero (a level of "-0.00mV") into plain 0.
    return SliderPosition{int(nearest) + 0, std::fabs(steps - nearest) > kOnStep};
}

std::optional<double> readNumber(const QString &answer)
{
    bool ok = false;
    const double value = answer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace PageMapping
