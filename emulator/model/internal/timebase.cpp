// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "timebase.h"

#include "argumenttext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace emu {
namespace {

constexpr double kMaxSampleRate = 500e6;
constexpr double kMemoryPoints = 6000;

} // namespace

double timebaseSeconds(int step)
{
    static constexpr std::array<double, 3> kMantissas{5, 10, 20};
    return kMantissas[step % 3] * std::pow(10.0, step / 3) * 1e-9;
}

QByteArray timebaseText(int step)
{
    static constexpr std::array<std::pair<const char *, double>, 3> kUnits{
        {{"s", 1}, {"ms", 1e-3}, {"us", 1e-6}}};
    const double seconds = timebaseSeconds(step);
    const char *unit = "ns";
    double value = seconds / 1e-9;
    for (const auto &[name, size] : kUnits) {
        if (seconds >= size * 0.999) {
            unit = name;
            value = seconds / size;
            break;
        }
    }
    // Below ten the instrument writes one (always zero) decimal: "5.0ns", "2.0ms".
    return QByteArray::number(value, 'f', value < 9.5 ? 1 : 0) + unit;
}

std::optional<int> timebaseStepFromText(QByteArrayView text)
{
    const std::optional<double> seconds = parseQuantity(text, "s");
    if (!seconds || *seconds <= 0)
        return std::nullopt;
    for (int step = 0; step < kTimebaseSteps; ++step) {
        if (std::fabs(*seconds / timebaseSeconds(step) - 1) < 1e-6)
            return step;
    }
    return std::nullopt;
}

double sampleRate(int step)
{
    return std::min(kMaxSampleRate, kMemoryPoints / (kScreenDivisions * timebaseSeconds(step)));
}

} // namespace emu
