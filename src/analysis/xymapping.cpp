// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/xymapping.h"

#include <algorithm>

namespace Analysis {

// Places voltage pairs on the XY graticule: each voltage becomes divisions on its own axis, then
// pixels from the centre. Both scales are divisors and must not be zero.
QPointF xyPoint(double xVolts, double yVolts, double xPerDivision, double yPerDivision, double side)
{
    const double pixelsPerDivision = side / kXyDivisions;
    const double centre = side / 2;
    // With a side of 400 a division is 50 pixels, so 2 V on both axes at 1 V per division lands at
    // (300, 100).
    return {centre + xVolts / xPerDivision * pixelsPerDivision,
            centre - yVolts / yPerDivision * pixelsPerDivision};
}

std::vector<QPointF> xyPoints(const std::vector<double> &x, const std::vector<double> &y,
                              double xPerDivision, double yPerDivision, double side)
{
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<QPointF> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(xyPoint(x[i], y[i], xPerDivision, yPerDivision, side));
    return points;
}

} // namespace Analysis
