// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumaverager.h"

#include <algorithm>
#include <cmath>

namespace Analysis {

void SpectrumAverager::setCount(int count)
{
    m_count = std::max(1, count);
}

void SpectrumAverager::reset()
{
    m_added = 0;
    m_average = Spectrum();
    m_power.clear();
    m_maxHold.clear();
}

const Spectrum &SpectrumAverager::add(const Spectrum &spectrum)
{
    if (spectrum.empty())
        return m_average;
    if (m_added > 0 &&
        (spectrum.rms.size() != m_power.size() || spectrum.window != m_average.window ||
         spectrum.binWidth != m_average.binWidth))
        reset();
    const std::size_t bins = spectrum.rms.size();
    if (m_added == 0) {
        m_average = spectrum;
        m_power.resize(bins);
        for (std::size_t k = 0; k < bins; ++k)
            m_power[k] = spectrum.rms[k] * spectrum.rms[k];
        m_maxHold = spectrum.rms;
        m_added = 1;
        return m_average;
    }
    ++m_added;
    const double weight = 1.0 / double(std::min(m_added, m_count));
    for (std::size_t k = 0; k < bins; ++k) {
        const double p = spectrum.rms[k] * spectrum.rms[k];
        m_power[k] += (p - m_power[k]) * weight;
        m_average.rms[k] = std::sqrt(m_power[k]);
        m_maxHold[k] = std::max(m_maxHold[k], spectrum.rms[k]);
    }
    m_average.dc += (spectrum.dc - m_average.dc) * weight;
    return m_average;
}

} // namespace Analysis
