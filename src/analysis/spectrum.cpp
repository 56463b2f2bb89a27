// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrum.h"

#include <cmath>

namespace Analysis {

SpectrumAnalyzer::SpectrumAnalyzer(int size) : m_fft(size) {}

const SpectrumAnalyzer::Weights &SpectrumAnalyzer::weightsOf(WindowKind window)
{
    Weights &weights = m_weights[std::size_t(window)];
    if (weights.coefficients.empty()) {
        const std::vector<double> w = windowCoefficients(window, m_fft.size());
        weights.coefficients.assign(w.begin(), w.end());
        weights.sum = 0;
        for (double c : w)
            weights.sum += c;
        weights.noiseBandwidthBins = equivalentNoiseBandwidth(w);
    }
    return weights;
}

Spectrum SpectrumAnalyzer::analyse(const std::vector<double> &values, double sampleInterval,
                                   WindowKind window)
{
    Spectrum spectrum;
    spectrum.window = window;
    const int n = m_fft.size();
    if (int(values.size()) != n || !(sampleInterval > 0) || !std::isfinite(sampleInterval))
        return spectrum;
    const Weights &weights = weightsOf(window);
    float *in = m_fft.input();
    for (int i = 0; i < n; ++i)
        in[i] = float(values[std::size_t(i)]) * weights.coefficients[std::size_t(i)];
    m_fft.transform();

    const int bins = m_fft.binCount();
    const std::complex<float> *out = m_fft.output();
    spectrum.rms.resize(std::size_t(bins));
    // A sine of amplitude A puts A/2 x sum(w) into its bin; its RMS is A/sqrt(2). DC and the
    // Nyquist bin (N even) have no mirror image: there the bin is the level itself.
    const double sineScale = std::sqrt(2.0) / weights.sum;
    const double plainScale = 1.0 / weights.sum;
    for (int k = 0; k < bins; ++k) {
        const bool mirrored = k != 0 && !(n % 2 == 0 && k == n / 2);
        spectrum.rms[std::size_t(k)] = std::abs(out[k]) * (mirrored ? sineScale : plainScale);
    }
    spectrum.dc = double(out[0].real()) * plainScale;
    spectrum.binWidth = 1.0 / (n * sampleInterval);
    spectrum.noiseBandwidthBins = weights.noiseBandwidthBins;
    spectrum.lobeHalfWidth = mainLobeHalfWidth(window);
    spectrum.toneHalfWidth = toneHalfWidth(window);
    return spectrum;
}

} // namespace Analysis
