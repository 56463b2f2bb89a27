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

// Draws glitch `number` (0 for the first) over kGlitchSamples samples of `trace`, clipped to
// the byte range. Its place moves from one glitch to the next, always at least two divisions
// in from either edge of the screen.
void drawGlitch(Trace &trace, int number);

} // namespace emu
