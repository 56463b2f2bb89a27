// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "channelsignal.h"

#include <algorithm>

namespace emu {
namespace {

// Points per period for the mean and extremes; fine enough for the narrowest pulse (1 %).
constexpr int kMeasurePoints = 1024;

} // namespace

ChannelSignal::ChannelSignal(const PeriodicSignal &input, const ChannelSettings &channel)
    : m_input(input), m_gain(channel.coupling == Coupling::GND ? 0 : channel.probe)
{
    measure();
    if (channel.coupling == Coupling::AC && m_gain != 0) {
        m_removed = m_mean / m_gain;
        measure();
    }
}

ChannelSignal ChannelSignal::withoutMean() const
{
    ChannelSignal coupled = *this;
    if (m_gain != 0) {
        coupled.m_removed += m_mean / m_gain;
        coupled.measure();
    }
    return coupled;
}

void ChannelSignal::measure()
{
    double sum = 0;
    m_minimum = m_maximum = atPhase(0);
    for (int i = 0; i < kMeasurePoints; ++i) {
        const double value = atPhase(double(i) / kMeasurePoints);
        sum += value;
        m_minimum = std::min(m_minimum, value);
        m_maximum = std::max(m_maximum, value);
    }
    m_mean = sum / kMeasurePoints;
    m_constant = m_maximum == m_minimum || m_input.periodSeconds() == 0;
}

} // namespace emu
