// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Where a value the instrument reports belongs on a page: which list item, which slider
// position. Values are matched by what they mean, never by how they are written: "2.00V" is
// the item "2.0V", "0.5V" the item "500mV", "1.20V" the level slider's 1200 millivolts.
// Pure: no widgets, no device.

#include <QString>
#include <QStringList>

#include <optional>

namespace PageMapping {

// The item of a list of words ("ON"/"OFF", "DC"/"AC"/"GND", "CH1"/"CH2", "RISE"/"FALL") that
// the report names, ignoring letter case and blanks around it; empty when none does.
std::optional<int> indexOfWord(const QStringList &items, const QString &reported);

// What the items of a list of per-division steps measure.
enum class Quantity { SecondsPerDivision, VoltsPerDivision };

// The item whose value equals the reported one (within a millionth of it, so "1.0ms" is
// "1000us"); empty when the report cannot be read or no item holds its value.
std::optional<int> indexOfQuantity(const QStringList &items, const QString &reported,
                                   Quantity quantity);

// A plain number as the instrument answers a setting query ("0.5", "-2", "1e+06"), blanks
// around it ignored; empty for anything else, and for infinities and NaN.
std::optional<double> readNumber(const QString &answer);

// A slider position for a value: value * stepsPerUnit, taken to the nearest whole step.
struct SliderPosition
{
    int position = 0;
    // The value lies between two steps (by more than a thousandth of a step) and was taken to
    // the nearer one.
    bool rounded = false;
};
// Empty when the value is not finite or its nearest step lies outside minimum..maximum.
std::optional<SliderPosition> sliderPosition(double value, double stepsPerUnit, int minimum,
                                             int maximum);

} // namespace PageMapping
