// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

#include <optional>

// Readers of the per-division texts the instrument writes into its screen header: the time
// base ("500us", "1.0ms", "5.0ns", "1000s", "2µs") and a channel's scale ("500mV", "1.00V",
// "10.0kV"). A text is a decimal number in the C form, optional blanks, an optional SI prefix
// (n, u, µ, m, k; case matters, as "m" and "M" differ) and the unit. Anything else, and any
// result that is not a finite number above zero, reads as empty: a scale of zero, a negative
// one or one beyond the range of a double has no meaning per division.
std::optional<double> readSecondsPerDivision(const QString &text);
std::optional<double> readVoltsPerDivision(const QString &text);

// A signed voltage in the same form, as the trigger level is written ("1.20V", "-500mV",
// "0.00mV"); zero and negative values are read, anything else that is not a finite number
// reads as empty.
std::optional<double> readVolts(const QString &text);
