// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "measure/measurements.h"
#include "measure/runningstatistics.h"

#include <QString>

#include <array>

// The statistics of every measurement of both channels (and of the math channel while it is
// measured) over the refreshes since the last
// reset, fed one good refresh at a time. Empty values (not measurable) are not counted.
//
// Values in different units cannot be averaged together: when a refresh's unit basis differs
// from the one before (either channel's scale text or the time-base text changed), everything
// starts again from that refresh. reset() starts again too: on the Reset button and when the
// instrument is replugged.
namespace Measure {

class MeasurementStatistics
{
public:
    // The math channel's place beside CH1 (0) and CH2 (1).
    static constexpr int kMathChannel = 2;

    // Adds one refresh's measurements (as measureSnapshot gave them for `snapshot`), and the
    // math channel's when it is measured. The math channel's basis (its operation and scale)
    // is part of the unit basis: coming, going or changing, it starts everything again.
    void add(const CycleSnapshot &snapshot, const std::array<ChannelMeasurements, 2> &values,
             const NamedMeasurements *math = nullptr);
    void reset();

    // Whether the last add() started again because the unit basis changed. False for the first
    // refresh after a reset (there was nothing to start again from).
    bool lastAddReset() const { return m_lastAddReset; }
    // Refreshes added since the last reset (or since the basis changed), empty values or not.
    long long refreshCount() const { return m_refreshes; }

    // channel: 0 for CH1, 1 for CH2, kMathChannel for the math channel.
    const RunningStatistics &statistics(int channel, Quantity quantity) const;
    // Whether one of the counted values was an upper bound ("< 20.00 us"): then the mean,
    // minimum and maximum are upper bounds too.
    bool includesUpperBound(int channel, Quantity quantity) const;

private:
    struct Basis
    {
        QString ch1Scale;
        QString ch2Scale;
        QString timebase;
        QString math; // null while the math channel is not measured
        bool operator==(const Basis &o) const
        {
            return ch1Scale == o.ch1Scale && ch2Scale == o.ch2Scale && timebase == o.timebase &&
                   math == o.math && math.isNull() == o.math.isNull();
        }
    };

    void clearValues();

    std::array<std::array<RunningStatistics, kQuantityCount>, 3> m_statistics{};
    std::array<std::array<bool, kQuantityCount>, 3> m_upperBound{};
    Basis m_basis;
    bool m_hasBasis = false;
    bool m_lastAddReset = false;
    long long m_refreshes = 0;
};

} // namespace Measure
