// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Finding the trigger edge: where a periodic signal crosses the trigger level on the chosen
// slope.

#include "channelsignal.h"
#include "instrumentsettings.h"

#include <optional>

namespace emu {

// Whether going from `before` to `after` crosses `level` on `slope`: from below to at or above
// it rising, from above to at or below it falling.
bool crossesLevel(double before, double after, double level, Slope slope);

// The phase (0 <= phase < 1) of the first crossing within a period, counted from the start
// of the period; nullopt when the signal never crosses the level that way. Using the first
// crossing of the period whenever there are several acts as a perfect hold-off: the picture
// of a signal with many crossings (stairs, bursts) stands still instead of jumping between
// them.
std::optional<double> crossingPhase(const ChannelSignal &signal, double level, Slope slope);

// The time of the first such crossing at or after `fromSeconds`.
std::optional<double> nextCrossing(const ChannelSignal &signal, double level, Slope slope,
                                   double fromSeconds);

} // namespace emu
