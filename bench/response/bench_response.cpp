// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What a frequency-response sweep adds to each refresh it measures: the sine fitted to both
// channels, 600 samples each, as their answers arrive (8-bit samples with the instrument's
// noise of up to two units), at 1.3 and at 40 periods on screen; and the same with the
// clipped samples of the output left out.
#include "instrument/instrumentfacts.h"
#include "response/autorange.h"
#include "response/sinefit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kSamples = Instrument::kSamplesPerTrace;
// "200us": 4 us between samples.
constexpr double kInterval = 200e-6 / Instrument::kSamplesPerDivision;

QByteArray answer(double amplitudeUnits, double periods, double phase, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> unit(-1, 1);
    QByteArray bytes(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < kSamples; ++i) {
        const double v = amplitudeUnits * std::sin(2 * M_PI * periods * i / kSamples + phase);
        const long noisy = std::lround(v) + unit(random) + unit(random);
        bytes[Instrument::kAnswerPrefixSize + i] = char(std::clamp(noisy, -128L, 127L));
    }
    return bytes;
}

std::vector<double> volts(const QByteArray &bytes, double voltsPerDivision)
{
    std::vector<double> samples(kSamples);
    for (int i = 0; i < kSamples; ++i)
        samples[std::size_t(i)] = qint8(bytes.at(Instrument::kAnswerPrefixSize + i)) *
                                  voltsPerDivision / Instrument::kUnitsPerDivision;
    return samples;
}

// Both channels of one refresh: the answers read as volts, the clipping looked at, both fitted.
void BM_FitTwoChannels(benchmark::State &state)
{
    const double periods = double(state.range(0)) / 10;
    const double frequency = periods / (kSamples * kInterval);
    const QByteArray input = answer(100, periods, 0.2, 1);
    const QByteArray output = answer(state.range(1) ? 160 : 60, periods, -0.9, 2);
    for (auto _ : state) {
        const AutoRange::Look inputLook = AutoRange::look(input);
        const AutoRange::Look outputLook = AutoRange::look(output);
        const auto in = SineFit::fit(volts(input, 1.0), kInterval, frequency,
                                     inputLook.clipped ? inputLook.unclipped : std::vector<bool>{});
        const auto out =
            SineFit::fit(volts(output, 0.5), kInterval, frequency,
                         outputLook.clipped ? outputLook.unclipped : std::vector<bool>{});
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(out);
    }
}
// Periods on screen (tenths), whether the output clips.
BENCHMARK(BM_FitTwoChannels)
    ->Args({13, 0})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

// The fit alone, of one channel's volts.
void BM_FitOneChannel(benchmark::State &state)
{
    const double frequency = 4.0 / (kSamples * kInterval);
    const std::vector<double> samples = volts(answer(100, 4.0, 0.2, 1), 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(SineFit::fit(samples, kInterval, frequency));
}
BENCHMARK(BM_FitOneChannel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
