// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/runningstatistics.h"

#include <algorithm>
#include <cmath>

namespace Measure {

// Updates mean, extremes and squared differences in place, from which the deviation is computed on
// request; NaN and infinities are dropped before counting, so they change nothing.
void RunningStatistics::add(double value)
{
    if (!std::isfinite(value))
        return;
    ++m_count;
    if (m_count == 1) {
        m_mean = m_min = m_max = value;
        m_squares = 0;
        return;
    }
    const double delta = value - m_mean;
    m_mean += delta / double(m_count);
    // Needs the old and the new mean: 2 then 4 gives delta 2, mean 3, and adds 2 * 1 = 2.
    m_squares += delta * (value - m_mean);
    m_min = std::min(m_min, value);
    m_max = std::max(m_max, value);
}

double RunningStatistics::standardDeviation() const
{
    if (m_count < 2)
        return 0;
    const double variance = std::max(0.0, m_squares / double(m_count));
    const double deviation = std::sqrt(variance);
    return std::isfinite(deviation) ? deviation : 0;
}

} // namespace Measure
