// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "waveshape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace emu {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct NamedShape
{
    Waveshape shape;
    const char *name;
};

constexpr std::array<NamedShape, 12> kNames{{
    {Waveshape::Sine, "SINE"},
    {Waveshape::Square, "SQUARE"},
    {Waveshape::Ramp, "RAMP"},
    {Waveshape::Pulse, "PULSE"},
    {Waveshape::AmpAlt, "AmpALT"},
    {Waveshape::AttAlt, "AttALT"},
    {Waveshape::StairDown, "StairDn"},
    {Waveshape::StairUpDown, "StairUD"},
    {Waveshape::StairUp, "StairUp"},
    {Waveshape::BesselJ, "Besselj"},
    {Waveshape::BesselY, "Bessely"},
    {Waveshape::Sinc, "Sinc"},
}};

// Shapes that have no closed form worth evaluating per sample (special functions, decaying
// bursts) are held as one period sampled finely, scaled to -1..+1 and read with linear
// interpolation, as an arbitrary-waveform generator plays its tables.
class ShapeTable
{
public:
    explicit ShapeTable(const std::function<double(double)> &curve)
    {
        for (int i = 0; i <= kPoints; ++i)
            m_points[i] = curve(double(i) / kPoints);
        const auto [low, high] = std::minmax_element(m_points.begin(), m_points.end());
        const double bottom = *low;
        const double span = *high - *low;
        for (double &point : m_points)
            point = 2 * (point - bottom) / span - 1;
    }

    double at(double phase) const
    {
        const double position = phase * kPoints;
        const int index = std::clamp(int(position), 0, kPoints - 1);
        const double fraction = position - index;
        return m_points[index] + fraction * (m_points[index + 1] - m_points[index]);
    }

private:
    static constexpr int kPoints = 4096;
    std::array<double, kPoints + 1> m_points{};
};

double stairs(const std::initializer_list<double> &levels, double phase)
{
    const int count = int(levels.size());
    const int step = std::min(int(phase * count), count - 1);
    return levels.begin()[step];
}

} // namespace

QByteArray waveshapeName(Waveshape shape)
{
    for (const NamedShape &named : kNames) {
        if (named.shape == shape)
            return QByteArray(named.name);
    }
    return {};
}

std::optional<Waveshape> waveshapeFromName(QByteArrayView name)
{
    for (const NamedShape &named : kNames) {
        if (name.compare(QByteArrayView(named.name), Qt::CaseInsensitive) == 0)
            return named.shape;
    }
    return std::nullopt;
}

double waveshapeValue(Waveshape shape, double phase, double duty)
{
    switch (shape) {
    case Waveshape::Sine:
        return std::sin(2 * kPi * phase);
    case Waveshape::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case Waveshape::Ramp:
        return 2 * phase - 1;
    case Waveshape::Pulse:
        return phase < duty ? 1.0 : -1.0;
    case Waveshape::AmpAlt: {
        const bool fullCycle = int(phase * 4) % 2 == 0;
        return std::sin(2 * kPi * 4 * phase) * (fullCycle ? 1.0 : 1.0 / 3);
    }
    case Waveshape::AttAlt: {
        static const ShapeTable table(
            [](double p) { return std::sin(2 * kPi * 8 * p) * std::exp(-4 * p); });
        return table.at(phase);
    }
    case Waveshape::StairDown:
        return stairs({1, 0.5, 0, -0.5, -1}, phase);
    case Waveshape::StairUpDown:
        return stairs({-1, -0.5, 0, 0.5, 1, 0.5, 0, -0.5}, phase);
    case Waveshape::StairUp:
        return stairs({-1, -0.5, 0, 0.5, 1}, phase);
    case Waveshape::BesselJ: {
        static const ShapeTable table([](double p) { return std::cyl_bessel_j(0.0, 24 * p); });
        return table.at(phase);
    }
    case Waveshape::BesselY: {
        static const ShapeTable table([](double p) { return std::cyl_neumann(0.0, 1 + 24 * p); });
        return table.at(phase);
    }
    case Waveshape::Sinc: {
        static const ShapeTable table([](double p) {
            const double x = kPi * (16 * p - 8);
            return x == 0 ? 1.0 : std::sin(x) / x;
        });
        return table.at(phase);
    }
    }
    return 0;
}

} // namespace emu
