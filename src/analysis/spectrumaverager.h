// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/spectrum.h"

#include <vector>

namespace Analysis {

// The spectrum shown over refreshes: the latest one, or an exponential average of the power
// in each bin over N refreshes (the first N refreshes weigh equally, so the average starts
// at the first spectrum rather than at zero), and the highest level each bin has held.
// Both start again on reset(); a spectrum of another length or window resets them too.
class SpectrumAverager
{
public:
    // 1 (or less): no averaging.
    void setCount(int count);
    int count() const { return m_count; }

    void reset();
    // Adds a refresh's spectrum and returns the spectrum to show.
    const Spectrum &add(const Spectrum &spectrum);
    const Spectrum &current() const { return m_average; }
    // The highest RMS level of each bin since the last reset (empty before the first add).
    const std::vector<double> &maxHold() const { return m_maxHold; }
    int added() const { return m_added; }

private:
    int m_count = 1;
    int m_added = 0;
    Spectrum m_average;
    std::vector<double> m_power;
    std::vector<double> m_maxHold;
};

} // namespace Analysis
