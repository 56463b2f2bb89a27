// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurewindow/trendhistory.h"

#include <cmath>
#include <limits>

namespace {
int indexOf(int channel, Measure::Quantity quantity)
{
    return channel * Measure::kQuantityCount + int(quantity);
}
} // namespace

std::optional<double> TrendHistory::Entry::value(int channel, Measure::Quantity quantity) const
{
    const double v = values[std::size_t(indexOf(channel, quantity))];
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

Measure::Unit TrendHistory::Entry::unit(int channel, Measure::Quantity quantity) const
{
    return units[std::size_t(indexOf(channel, quantity))];
}

void TrendHistory::append(qint64 ms,
                          const std::array<Measure::ChannelMeasurements, 2> &measurements)
{
    Entry entry;
    entry.ms = ms;
    for (int channel = 0; channel < 2; ++channel) {
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            const Measure::Measurement &m =
                measurements[std::size_t(channel)].values[std::size_t(q)];
            const auto i = std::size_t(indexOf(channel, Measure::Quantity(q)));
            // A bound ("< 20 us") is no point of a line.
            entry.values[i] = m.value && !m.upperBound && std::isfinite(*m.value)
                                  ? *m.value
                                  : std::numeric_limits<double>::quiet_NaN();
            entry.units[i] = m.unit;
        }
    }
    m_entries.push_back(entry);
}

void TrendHistory::appendGap(qint64 ms)
{
    Entry entry;
    entry.ms = ms;
    entry.gap = true;
    entry.values.fill(std::numeric_limits<double>::quiet_NaN());
    entry.units.fill(Measure::Unit::Volt);
    m_entries.push_back(entry);
}

int TrendHistory::dropOld()
{
    if (m_entries.empty())
        return 0;
    const qint64 cutoff = m_entries.back().ms - kSpanMs;
    int dropped = 0;
    while (!m_entries.empty() && m_entries.front().ms < cutoff) {
        m_entries.pop_front();
        ++dropped;
    }
    return dropped;
}
