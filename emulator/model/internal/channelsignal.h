// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a channel makes of the voltage at its connector: the probe's factor turns it into
// volts at the probe tip, AC coupling takes away its mean, GND coupling grounds the input.

#include "inputsignal.h"
#include "instrumentsettings.h"

namespace emu {

class ChannelSignal
{
public:
    ChannelSignal(const PeriodicSignal &input, const ChannelSettings &channel);

    // Volts at the probe tip after the coupling.
    double at(double seconds) const { return m_gain * (m_input.at(seconds) - m_removed); }
    double atPhase(double phase) const { return m_gain * (m_input.atPhase(phase) - m_removed); }
    // 0 for a signal that does not change.
    double periodSeconds() const { return m_constant ? 0 : m_input.periodSeconds(); }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // The same signal through a further AC coupling (the trigger's).
    ChannelSignal withoutMean() const;

private:
    void measure();

    PeriodicSignal m_input;
    double m_gain = 1;    // probe factor; 0 when the input is grounded
    double m_removed = 0; // volts taken away by AC coupling
    double m_mean = 0;    // over a period, in probe-tip volts, after the coupling
    double m_minimum = 0;
    double m_maximum = 0;
    bool m_constant = true;
};

} // namespace emu
