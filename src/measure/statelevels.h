// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The two state levels of a trace by the histogram method: the most frequent sample value of
// the upper and of the lower half of the range between the smallest and the largest sample.
//
// A half has a clear mode when its most frequent value and the two values beside it together
// hold at least half of the samples of that half: a flat top or base does (the instrument's
// noise of up to two units spreads a level over a few neighbouring values), a sine, a triangle
// or a ramp does not (their samples spread over the whole half). Where a half has no clear
// mode its level is the extreme sample (Max for the top, Min for the base). Of two equally
// frequent values the one nearer the extreme is taken.
namespace Measure {

struct StateLevels
{
    int top = 0;  // raw sample units
    int base = 0; // raw sample units
    bool topIsMode = false;
    bool baseIsMode = false;
};

// `samples` holds `count` signed 8-bit samples; count > 0.
StateLevels histogramStateLevels(const signed char *samples, int count);

} // namespace Measure
