// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Count, mean, smallest, largest and standard deviation of a stream of numbers, updated one
// number at a time (Welford's method: no sums that lose their digits over long runs).
//
// The standard deviation is that of the values seen (the population form, divided by the
// count): it describes the refreshes on screen, it is defined from the first value on (0 for
// one value) and it matches the AC RMS's form. Before the first value every figure is 0 and
// count() says there are none.
namespace Measure {

class RunningStatistics
{
public:
    void add(double value);
    void reset() { *this = RunningStatistics(); }

    long long count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    double mean() const { return m_mean; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    double standardDeviation() const;

private:
    long long m_count = 0;
    double m_mean = 0;
    double m_squares = 0; // sum of squared differences from the mean
    double m_min = 0;
    double m_max = 0;
};

} // namespace Measure
