// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <complex>

// The discrete Fourier transform of a real sequence of one fixed length, by FFTW in single
// precision. The plan is made once, when the transform is built, and every transform after
// that reuses it.
class RealFft
{
public:
    explicit RealFft(int size);
    ~RealFft();
    RealFft(const RealFft &) = delete;
    RealFft &operator=(const RealFft &) = delete;

    int size() const { return m_size; }
    // size / 2 + 1: DC up to the Nyquist frequency.
    int binCount() const { return m_size / 2 + 1; }

    // The input to fill (size values) before transform().
    float *input() { return m_in; }
    // The bins of the last transform (binCount values), unscaled: X_k = sum x_n e^(-2 pi i k n /
    // N).
    const std::complex<float> *output() const { return m_out; }
    void transform();

private:
    int m_size;
    float *m_in = nullptr;
    std::complex<float> *m_out = nullptr;
    void *m_plan = nullptr;
};
