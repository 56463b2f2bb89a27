// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The trend's value axis: a range that holds the values on show, never narrower than a span
// that lets noise read as noise, cut at round steps (1, 2 or 5 times a power of ten), with
// labels that carry just the digits the step needs, so no two labels read alike.
//
// Minimum spans, in the axis' own unit:
//   - frequency and period: 1 % of the value (+-0.5 %);
//   - widths, rise and fall times: 4 % of the value (+-2 %, one sample in fifty);
//   - levels (Max ... Amplitude): 4 % of the larger magnitude (+-2 %);
//   - duty cycle, overshoot and preshoot: 2 percentage points (+-1);
// and never less than 1e-9 of the magnitude, nor 1e-12 at all.

#include "measure/measurements.h"

namespace TrendAxis {

struct Range
{
    double low = 0;
    double high = 1;
    int ticks = 2;    // labels from low to high, both included
    int decimals = 0; // after the point, in every label
};

// The least span the axis shows for values about `middle` of `quantity`.
double minimumSpan(Measure::Quantity quantity, double middle, double magnitude);

// The axis for values from `lowest` to `highest`, at most `maxTicks` labels.
Range rangeFor(Measure::Quantity quantity, double lowest, double highest, int maxTicks = 6);

// A label as the axis writes it.
QString label(double value, int decimals);

} // namespace TrendAxis
