// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QLocale>
#include <QString>

// Number texts with four significant digits for the screen, in the decimal separator and
// minus sign of a locale and without group separators.
namespace Measure {

// Engineering notation: the mantissa from 1 to below 1000 with the SI prefix of its power of
// a thousand (p n u m, none, k M G; "u" for micro, as the instrument writes it), rounded to
// four significant digits ("1.000 kHz", "-512.0 mV", "20.00 us", "0.000 V"). Rounding that
// reaches 1000 takes the next prefix (999.95 -> "1.000 k"). Beyond the prefixes the mantissa
// keeps its power of ten ("1.000e-15 V"). `unit` follows after a blank.
QString engineeringText(double value, const QString &unit, const QLocale &locale);

// Four significant digits without a prefix, for units that take none ("48.30 %",
// "2.560 div", "1234 samples").
QString significantText(double value, const QString &unit, const QLocale &locale);

} // namespace Measure
