// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/measurementstatistics.h"

#include <algorithm>

namespace Measure {

// Folds each refresh into one running statistic per channel and quantity. The unit basis is
// compared first, and a change empties the accumulators before the new values go in, so that
// refresh counts as number 1 of the new run. Statistics are handed out by reference, so later adds
// and resets show through it.
void MeasurementStatistics::add(const CycleSnapshot &snapshot,
                                const std::array<ChannelMeasurements, 2> &values,
                                const NamedMeasurements *math)
{
    const ScreenHeader &h = snapshot.header;
    // The added newline keeps the math text non-null even when its basis is empty, so a measured
    // math channel never equals an absent one.
    const Basis basis{h.ch1Scale, h.ch2Scale, h.scale,
                      math ? math->basis + QLatin1Char('\n') : QString()};
    m_lastAddReset = m_hasBasis && !(basis == m_basis);
    if (m_lastAddReset)
        clearValues();
    m_basis = basis;
    m_hasBasis = true;
    ++m_refreshes;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (channel == kMathChannel && !math)
            break;
        const ChannelMeasurements &measured =
            channel == kMathChannel ? math->values : values[channel];
        for (std::size_t q = 0; q < std::size_t(kQuantityCount); ++q) {
            const Measurement &m = measured.values[q];
            if (!m.value)
                continue;
            m_statistics[channel][q].add(*m.value);
            // Set but never unset here: one bound marks the whole run until clearValues().
            if (m.upperBound)
                m_upperBound[channel][q] = true;
        }
    }
}

void MeasurementStatistics::reset()
{
    clearValues();
    m_hasBasis = false;
    m_lastAddReset = false;
}

void MeasurementStatistics::clearValues()
{
    for (auto &channel : m_statistics) {
        for (RunningStatistics &s : channel)
            s.reset();
    }
    m_upperBound = {};
    m_refreshes = 0;
}

const RunningStatistics &MeasurementStatistics::statistics(int channel, Quantity quantity) const
{
    // Out-of-range channels are clamped (-1 reads CH1, 5 the math channel); the quantity is not
    // checked.
    return m_statistics[std::size_t(std::clamp(channel, 0, kMathChannel))][std::size_t(quantity)];
}

bool MeasurementStatistics::includesUpperBound(int channel, Quantity quantity) const
{
    return m_upperBound[std::size_t(std::clamp(channel, 0, kMathChannel))][std::size_t(quantity)];
}

} // namespace Measure
