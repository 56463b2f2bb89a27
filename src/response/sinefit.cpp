// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/sinefit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace SineFit {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Under a tenth of a period a sine and a cosine look alike (both nearly straight or flat).
constexpr double kMinPeriodsUsed = 0.1;
// A Cholesky pivot below this fraction of the number of samples means the columns are (nearly)
// dependent, as when the samples fall at one phase of the sine each (a sample per period). Each
// column's entries are at most 1, so a column that tells anything has a sum of squares of the
// order of the count; a tenth of a period leaves the cosine about 1e-4 of it beside the constant.
constexpr double kMinPivot = 1e-10;

// Solves m·x = v for a symmetric positive definite m by Cholesky; false when a pivot is too
// small for the answer to mean anything.
bool solve(const std::array<std::array<double, 3>, 3> &m, std::array<double, 3> &v, int count)
{
    std::array<std::array<double, 3>, 3> l{};
    for (int j = 0; j < 3; ++j) {
        double d = m[j][j];
        for (int k = 0; k < j; ++k)
            d -= l[j][k] * l[j][k];
        if (!(d > kMinPivot * count))
            return false;
        l[j][j] = std::sqrt(d);
        for (int i = j + 1; i < 3; ++i) {
            double s = m[i][j];
            for (int k = 0; k < j; ++k)
                s -= l[i][k] * l[j][k];
            l[i][j] = s / l[j][j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < i; ++k)
            v[i] -= l[i][k] * v[k];
        v[i] /= l[i][i];
    }
    for (int i = 2; i >= 0; --i) {
        for (int k = i + 1; k < 3; ++k)
            v[i] -= l[k][i] * v[k];
        v[i] /= l[i][i];
    }
    return true;
}

} // namespace

std::optional<Result> fit(const std::vector<double> &samples, double intervalSeconds,
                          double frequencyHz, const std::vector<bool> &use)
{
    if (!std::isfinite(intervalSeconds) || intervalSeconds <= 0 || !std::isfinite(frequencyHz) ||
        frequencyHz <= 0)
        return std::nullopt;
    if (!use.empty() && use.size() != samples.size())
        return std::nullopt;
    const auto used = [&](std::size_t i) { return use.empty() || use[i]; };

    // The time and the samples are taken from their means: the sine and cosine of a centred
    // time are nearly apart from the constant, and an offset far larger than the sine costs
    // no digits.
    int count = 0;
    double indexSum = 0;
    double sampleSum = 0;
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!used(i))
            continue;
        if (!std::isfinite(samples[i]))
            return std::nullopt;
        ++count;
        indexSum += double(i);
        sampleSum += samples[i];
        first = std::min(first, i);
        last = i;
    }
    if (count < 4)
        return std::nullopt;
    if (double(last - first) * intervalSeconds * frequencyHz < kMinPeriodsUsed)
        return std::nullopt;
    const double centre = indexSum / count;
    const double mean = sampleSum / count;
    const double radiansPerSample = 2 * kPi * frequencyHz * intervalSeconds;

    // Columns: sin, cos, 1. The sines and cosines are kept for the residual's pass: they are
    // most of the fit's time.
    std::vector<double> sines(samples.size());
    std::vector<double> cosines(samples.size());
    std::array<std::array<double, 3>, 3> m{};
    std::array<double, 3> v{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!used(i))
            continue;
        const double angle = radiansPerSample * (double(i) - centre);
        sines[i] = std::sin(angle);
        cosines[i] = std::cos(angle);
        const double column[3] = {sines[i], cosines[i], 1.0};
        const double y = samples[i] - mean;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c <= r; ++c)
                m[r][c] += column[r] * column[c];
            v[r] += column[r] * y;
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = r + 1; c < 3; ++c)
            m[r][c] = m[c][r];
    }
    if (!solve(m, v, count))
        return std::nullopt;
    const double a = v[0];
    const double b = v[1];
    const double c = v[2];

    double squares = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!used(i))
            continue;
        const double r = samples[i] - mean - (a * sines[i] + b * cosines[i] + c);
        squares += r * r;
    }

    Result result;
    result.amplitude = std::hypot(a, b);
    // a·sin(ωt') + b·cos(ωt') = A·sin(ωt' + φ'), with t' = t - centre·interval, so the phase
    // at t = 0 is φ' less the angle the centre lies at.
    const double centredPhase = std::atan2(b, a);
    double degrees = std::remainder(centredPhase - radiansPerSample * centre, 2 * kPi) * 180 / kPi;
    if (degrees <= -180)
        degrees += 360;
    if (degrees > 180)
        degrees -= 360;
    result.phaseDegrees = degrees;
    result.offset = mean + c;
    result.residualRms = std::sqrt(squares / count);
    result.quality = result.amplitude > 0 ? result.residualRms / result.amplitude
                                          : std::numeric_limits<double>::infinity();
    result.samplesUsed = count;
    return result;
}

} // namespace SineFit
