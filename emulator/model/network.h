// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A circuit of known response between the generator's output and CH2, for tests and the
// demo: a first-order RC low-pass or high-pass, or a second-order band-pass of gain 1 at its
// centre. CH2 shows its steady state only; a change of the generator or the circuit takes
// effect at once, without the transient a real circuit would show.

#include <cmath>

namespace emu {

struct Network
{
    enum class Kind {
        LowPass,  // H = 1 / (1 + j f/fc)
        HighPass, // H = (j f/fc) / (1 + j f/fc)
        BandPass, // H = (j f/(Q f0)) / (1 - (f/f0)^2 + j f/(Q f0))
    };

    Kind kind = Kind::LowPass;
    double frequencyHz = 1000; // the corner fc, or the band-pass's centre f0
    double q = 1;              // the band-pass's quality factor; the RC networks have none

    static Network lowPass(double cornerHz) { return {Kind::LowPass, cornerHz, 1}; }
    static Network highPass(double cornerHz) { return {Kind::HighPass, cornerHz, 1}; }
    static Network bandPass(double centreHz, double quality)
    {
        return {Kind::BandPass, centreHz, quality};
    }

    // A frequency and a quality factor that are finite and above 0.
    bool isValid() const
    {
        return std::isfinite(frequencyHz) && frequencyHz > 0 && std::isfinite(q) && q > 0;
    }
};

} // namespace emu
