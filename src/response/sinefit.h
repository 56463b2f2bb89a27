// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A sine of known frequency fitted to a record by least squares: offset + a·sin(ωt) + b·cos(ωt),
// t = i·interval for sample i. Not a DFT bin: the record need not hold a whole number of
// periods. The fit gives the amplitude (peak), the phase φ of A·sin(ωt + φ) and the quality:
// the residual's RMS over the amplitude (a clean sine gives a few thousandths or less; a
// square wave about 0.3; a clipped sine somewhere between, by how much is cut).
// Pure: no device, no widgets.

#include <optional>
#include <vector>

namespace SineFit {

struct Result
{
    double amplitude = 0;    // peak, in the samples' unit
    double phaseDegrees = 0; // in (-180, 180]
    double offset = 0;       // the constant term
    double residualRms = 0;
    double quality = 0; // residualRms / amplitude; +inf when the amplitude is 0
    int samplesUsed = 0;
};

// `use`: which samples take part (empty: all); the clipped ones are left out, so the fit still
// finds the amplitude the sine had beyond the rails. Empty when fewer than 4 samples take part,
// when the interval or frequency is not a finite number above zero, or when the samples used
// cannot tell a sine from a cosine at that frequency (under a tenth of a period of them).
std::optional<Result> fit(const std::vector<double> &samples, double intervalSeconds,
                          double frequencyHz, const std::vector<bool> &use = {});

} // namespace SineFit
