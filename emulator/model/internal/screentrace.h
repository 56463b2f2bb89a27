// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// One channel's trace as the screen shows it: 600 signed samples from left to right, 25
// units to a vertical division (0 at the centre line), 50 samples to a horizontal division.

#include "channelsignal.h"
#include "instrumentsettings.h"

#include <QtGlobal>

#include <array>
#include <functional>

namespace emu {

inline constexpr int kTraceSamples = 600;
inline constexpr int kSamplesPerDivision = 50;
inline constexpr int kUnitsPerDivision = 25;

using Trace = std::array<qint8, kTraceSamples>;

// Draws `signal` with the time `triggerSeconds` at the screen centre, moved by the
// horizontal offset. `noise` gives each sample's noise in units, `analogNoiseVolts` (when
// given) noise in volts at the connector, added before the sample is rounded; a grounded input is
// drawn as a clean line. When the samples lie more than half a period apart the trace shows the
// signal's envelope (alternately its highest and lowest value) rather than an alias.
Trace drawTrace(const ChannelSignal &signal, const ChannelSettings &channel,
                const TimebaseSettings &timebase, double triggerSeconds,
                const std::function<int()> &noise,
                const std::function<double()> &analogNoiseVolts = {});

} // namespace emu
