// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/realfft.h"
#include "analysis/windowfunction.h"

#include <array>
#include <vector>

namespace Analysis {

// The magnitude spectrum of one trace, calibrated so that a bin holds the RMS level of a
// sine centred on it (bin 0: the mean), in the trace's unit.
struct Spectrum
{
    std::vector<double> rms; // bins 0 .. N/2
    double dc = 0;           // the window-weighted mean, with its sign
    double binWidth = 0;     // Hz: 1 / (N x sample interval)
    double noiseBandwidthBins = 1;
    int lobeHalfWidth = 1; // bins either side of a tone its main lobe reaches
    int toneHalfWidth = 1; // bins either side of a tone its power is summed over
    WindowKind window = WindowKind::Hann;

    bool empty() const { return rms.empty(); }
    double frequencyOf(double bin) const { return bin * binWidth; }
};

// Takes spectra of traces of one length: the window's coefficients and the FFT's plan are
// made once per length and window, then reused for every refresh.
class SpectrumAnalyzer
{
public:
    explicit SpectrumAnalyzer(int size);

    int size() const { return m_fft.size(); }
    // The spectrum of `values` (size() of them) sampled every `sampleInterval` seconds. Values
    // of another count or a sample interval that is not above zero give an empty spectrum.
    Spectrum analyse(const std::vector<double> &values, double sampleInterval, WindowKind window);

private:
    struct Weights
    {
        std::vector<float> coefficients;
        double sum = 0;
        double noiseBandwidthBins = 1;
    };
    const Weights &weightsOf(WindowKind window);

    RealFft m_fft;
    std::array<Weights, kWindowKindCount> m_weights;
};

} // namespace Analysis
