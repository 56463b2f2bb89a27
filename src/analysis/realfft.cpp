// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/realfft.h"

#include <fftw3.h>

#include <algorithm>
#include <mutex>

namespace {
// FFTW's planner is not reentrant; only fftwf_execute is.
std::mutex &plannerLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

RealFft::RealFft(int size) : m_size(std::max(size, 2))
{
    std::lock_guard<std::mutex> guard(plannerLock());
    m_in = static_cast<float *>(fftwf_malloc(sizeof(float) * std::size_t(m_size)));
    m_out = reinterpret_cast<std::complex<float> *>(
        fftwf_malloc(sizeof(fftwf_complex) * std::size_t(binCount())));
    std::fill(m_in, m_in + m_size, 0.0f);
    // FFTW_ESTIMATE: the plan is made without timing trial runs, so opening the window is
    // quick, and it leaves the input alone.
    m_plan = fftwf_plan_dft_r2c_1d(m_size, m_in, reinterpret_cast<fftwf_complex *>(m_out),
                                   FFTW_ESTIMATE);
}

RealFft::~RealFft()
{
    std::lock_guard<std::mutex> guard(plannerLock());
    fftwf_destroy_plan(static_cast<fftwf_plan>(m_plan));
    fftwf_free(m_in);
    fftwf_free(m_out);
}

void RealFft::transform()
{
    fftwf_execute(static_cast<fftwf_plan>(m_plan));
}
