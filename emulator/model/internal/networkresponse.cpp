// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "networkresponse.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace emu {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Points over a period for the numerical series. Taken at the middle of each step, so a jump
// at a step boundary (a square's half period) is seen the same from both sides; the error on
// the 50th harmonic stays near 1e-5 of its size.
constexpr int kSeriesPoints = 16384;
// Pulses of many widths would otherwise pile up; the few shapes in use come back at once.
constexpr std::size_t kMostSeriesKept = 64;

// e^(-j pi m / kSeriesPoints) for m = 0 .. 2 kSeriesPoints - 1: every angle the sums need at
// the points' middles, k (2 i + 1) pi / kSeriesPoints, is one of them.
const std::vector<std::complex<double>> &turnTable()
{
    static const std::vector<std::complex<double>> table = [] {
        std::vector<std::complex<double>> turns(2 * kSeriesPoints);
        for (int m = 0; m < 2 * kSeriesPoints; ++m)
            turns[std::size_t(m)] = std::polar(1.0, -kPi * m / kSeriesPoints);
        return turns;
    }();
    return table;
}

std::shared_ptr<const HarmonicSeries> computeSeries(Waveshape shape, double duty)
{
    std::vector<double> values(kSeriesPoints);
    double sum = 0;
    for (int i = 0; i < kSeriesPoints; ++i) {
        values[std::size_t(i)] = waveshapeValue(shape, (i + 0.5) / kSeriesPoints, duty);
        sum += values[std::size_t(i)];
    }
    const std::vector<std::complex<double>> &turns = turnTable();
    auto series = std::make_shared<HarmonicSeries>();
    series->mean = sum / kSeriesPoints;
    series->harmonics.reserve(kNetworkHarmonics);
    for (int k = 1; k <= kNetworkHarmonics; ++k) {
        std::complex<double> coefficient;
        for (int i = 0; i < kSeriesPoints; ++i) {
            const std::size_t turn = std::size_t(k * (2 * i + 1) % (2 * kSeriesPoints));
            coefficient += values[std::size_t(i)] * turns[turn];
        }
        series->harmonics.push_back(coefficient * (2.0 / kSeriesPoints));
    }
    return series;
}

} // namespace

std::complex<double> networkResponse(const Network &network, double hz)
{
    const std::complex<double> j(0, 1);
    const double x = hz / network.frequencyHz;
    switch (network.kind) {
    case Network::Kind::LowPass:
        return 1.0 / (1.0 + j * x);
    case Network::Kind::HighPass:
        return j * x / (1.0 + j * x);
    case Network::Kind::BandPass:
        return j * x / network.q / (1 - x * x + j * x / network.q);
    }
    return 1;
}

std::shared_ptr<const HarmonicSeries> shapeSeries(Waveshape shape, double duty)
{
    // The USB worker and the tests' threads capture at once; each model has its own lock, the
    // series are shared by all.
    static std::mutex mutex;
    static std::map<std::pair<Waveshape, double>, std::shared_ptr<const HarmonicSeries>> kept;
    const std::pair<Waveshape, double> key(shape, shape == Waveshape::Pulse ? duty : 0.0);
    {
        const std::lock_guard lock(mutex);
        const auto found = kept.find(key);
        if (found != kept.end())
            return found->second;
    }
    // Worked out outside the lock: two threads may both do it once, and the first one kept wins.
    std::shared_ptr<const HarmonicSeries> series = computeSeries(shape, duty);
    const std::lock_guard lock(mutex);
    if (kept.size() >= kMostSeriesKept)
        kept.clear();
    return kept.emplace(key, std::move(series)).first->second;
}

PeriodicSignal throughNetwork(const PeriodicSignal &input, const Network &network)
{
    PeriodicSignal output = input;
    const double constantGain = networkResponse(network, 0).real();
    output.offsetVolts = input.offsetVolts * constantGain;
    if (input.frequencyHz <= 0 || input.amplitudeVpp == 0)
        return output;
    if (!input.series && input.shape == Waveshape::Sine) {
        // Exactly: the sine keeps its closed form, scaled and shifted (a lag, a negative
        // angle, arrives later).
        const std::complex<double> response = networkResponse(network, input.frequencyHz);
        output.amplitudeVpp = input.amplitudeVpp * std::abs(response);
        output.phaseCycles = input.phaseCycles + std::arg(response) / (2 * kPi);
        return output;
    }
    const std::shared_ptr<const HarmonicSeries> plain =
        input.series ? input.series : shapeSeries(input.shape, input.duty);
    auto filtered = std::make_shared<HarmonicSeries>();
    filtered->mean = plain->mean * constantGain;
    filtered->harmonics.reserve(plain->harmonics.size());
    for (std::size_t k = 1; k <= plain->harmonics.size(); ++k) {
        filtered->harmonics.push_back(plain->harmonics[k - 1] *
                                      networkResponse(network, double(k) * input.frequencyHz));
    }
    output.series = std::move(filtered);
    return output;
}

} // namespace emu
