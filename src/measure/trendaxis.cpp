// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/trendaxis.h"

#include <algorithm>
#include <cmath>

namespace TrendAxis {

// Turns the lowest and highest value on show into an axis with round ends. rangeFor() adds a
// margin, widens the span to at least what minimumSpan() gives for the quantity, picks a step and
// moves both ends outward to multiples of it. label() needs the decimals that came with that same
// range. Nothing is kept between calls.
double minimumSpan(Measure::Quantity quantity, double middle, double magnitude)
{
    using Measure::Quantity;
    double span = 0;
    switch (quantity) {
    case Quantity::Frequency:
    case Quantity::Period:
        span = 0.01 * std::abs(middle);
        break;
    case Quantity::PositiveWidth:
    case Quantity::NegativeWidth:
    case Quantity::RiseTime:
    case Quantity::FallTime:
        span = 0.04 * std::abs(middle);
        break;
    case Quantity::DutyCycle:
    case Quantity::Overshoot:
    case Quantity::Preshoot:
        span = 2.0;
        break;
    default: // the levels
        span = 0.04 * magnitude;
        break;
    }
    // The two floors keep the result above zero even when the values are all 0; rangeFor() takes a
    // logarithm of it.
    return std::max({span, 1e-9 * magnitude, 1e-12});
}

Range rangeFor(Measure::Quantity quantity, double lowest, double highest, int maxTicks)
{
    if (highest < lowest)
        std::swap(lowest, highest);
    const double magnitude = std::max(std::abs(lowest), std::abs(highest));
    const double middle = (lowest + highest) / 2;
    // A margin of a twentieth of the span either side, and never less than the least span.
    double span = (highest - lowest) * 1.1;
    span = std::max(span, minimumSpan(quantity, middle, magnitude));
    double low = middle - span / 2;
    double high = middle + span / 2;

    // The smallest round step that cuts the span into at most maxTicks - 1 intervals.
    const int intervals = std::max(1, maxTicks - 1);
    const double rough = (high - low) / intervals;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 0;
    while (step == 0) {
        for (double factor : {1.0, 2.0, 5.0}) {
            const double candidate = factor * power;
            // A frequency steady at 1000 gives 995 to 1005: step 1 needs 10 intervals, step 2
            // needs 6, step 5 needs 2, so 5 is taken when 5 are allowed. The 1e-9 keeps a rounding
            // error at an end from costing an extra interval.
            if (std::ceil(high / candidate - 1e-9) - std::floor(low / candidate + 1e-9) <=
                intervals) {
                step = candidate;
                break;
            }
        }
        power *= 10;
    }
    Range range;
    range.low = std::floor(low / step + 1e-9) * step;
    range.high = std::ceil(high / step - 1e-9) * step;
    range.ticks = int(std::lround((range.high - range.low) / step)) + 1;
    // A step of 0.05 has a logarithm of about -1.3, floored to -2: two decimals. A step of 1 or
    // more gives 0.
    range.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return range;
}

QString label(double value, int decimals)
{
    // Never "-0".
    const double shown = std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    return QString::number(shown, 'f', decimals);
}

} // namespace TrendAxis
