// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measure/measurements.h"

#include <QtGlobal>

#include <array>
#include <deque>
#include <optional>

// Every measurement of both channels over the last ten minutes of refreshes, compactly (a
// number and its unit each), so that the trend can show any of them at once when the user
// picks another. A gap (the link lost, the panel closed) is an entry without values: the
// trend's line breaks there.
class TrendHistory
{
public:
    static constexpr qint64 kSpanMs = 10 * 60 * 1000;
    static constexpr int kValuesPerEntry = 2 * Measure::kQuantityCount;

    struct Entry
    {
        qint64 ms = 0; // milliseconds since the epoch
        bool gap = false;
        std::array<double, kValuesPerEntry> values; // NaN: not measurable
        std::array<Measure::Unit, kValuesPerEntry> units;

        std::optional<double> value(int channel, Measure::Quantity quantity) const;
        Measure::Unit unit(int channel, Measure::Quantity quantity) const;
    };

    void append(qint64 ms, const std::array<Measure::ChannelMeasurements, 2> &measurements);
    void appendGap(qint64 ms);
    // Drops what is more than the span older than the newest entry; how many entries went.
    int dropOld();
    void clear() { m_entries.clear(); }

    const std::deque<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    const Entry &newest() const { return m_entries.back(); }

private:
    std::deque<Entry> m_entries;
};
