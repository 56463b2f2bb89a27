// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a glitch looks like on the CH1 trace: a narrow spike well clear of the signal, so that
// an answer alone tells whether it holds one. Glitches alternate in direction: number 0, 2,
// 4, ... stand above the trace's highest sample, number 1, 3, 5, ... below its lowest.

#include "screentrace.h"

namespace emu {

inline constexpr int kGlitchSamples = 4;
inline constexpr int kGlitchHeightUnits = 2 * kUnitsPerDivision; // beyond the trace's extreme

// An input that is switched off or grounded sees no glitch.
bool seesGlitches(const ChannelSettings &channel);

// Whether glitch `number` stands above the trace on the screen (else below it).
inline bool glitchIsUpward(int number)
{
    return number % 2 == 0;
}

// Whether glitch `number` on `channel` gives the trigger an edge on `slope` at `level` (volts
// at the probe tip) in `source`, that channel's signal as the trigger sees it. The glitch
// leaves the signal at its extreme on the glitch's side and reaches two divisions beyond it;
// it gives a rising edge only when it points up through the level and a falling one only when
// it points down through it (its trailing edge is not looked at). An inverted channel shows
// the glitch the other way up from the one it has at the probe tip.
bool glitchCrossesLevel(const ChannelSignal &source, const ChannelSettings &channel, int number,
                        double level, Slope slope);

// Draws glitch `number` (0 for the first) over kGlitchSamples samples of `trace`, clipped to
// the byte range. Its place moves from one glitch to the next, always at least two divisions
// in from either edge of the screen.
void drawGlitch(Trace &trace, int number);

} // namespace emu
