// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What the measurements add to each refresh: every measurement of both channels of one
// refresh (target: below 50 microseconds), the statistics update and the texts the table
// shows. The traces are what the instrument sends at power-on: a 2 Vpp 1 kHz sine on CH1 and
// the 1 kHz calibrator square on CH2, 500us per division, 1.00V per division, with the
// instrument's noise of up to two units.
#include "instrument/instrumentfacts.h"
#include "measure/measurements.h"
#include "measure/measurementstatistics.h"

#include <QLocale>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

CycleSnapshot realisticSnapshot()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> unit(-1, 1);
    auto noise = [&] { return unit(random) + unit(random); };
    QByteArray sine(Instrument::kWaveformAnswerSize, '\0');
    QByteArray square(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
        // 100 samples a period: six periods on screen.
        const double phase = 2 * M_PI * i / 100.0;
        sine[Instrument::kAnswerPrefixSize + i] = char(std::lround(25 * std::sin(phase)) + noise());
        square[Instrument::kAnswerPrefixSize + i] = char((i % 100 < 50 ? 50 : 0) + noise());
    }
    CycleSnapshot snapshot;
    snapshot.header.scale = QStringLiteral("500us");
    snapshot.header.ch1Disp = QStringLiteral("ON");
    snapshot.header.ch2Disp = QStringLiteral("ON");
    snapshot.header.ch1Scale = QStringLiteral("1.00V");
    snapshot.header.ch2Scale = QStringLiteral("1.00V");
    snapshot.data1 = sine;
    snapshot.data2 = square;
    return snapshot;
}

void BM_MeasureBothChannels(benchmark::State &state)
{
    const CycleSnapshot snapshot = realisticSnapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(Measure::measureSnapshot(snapshot));
}
BENCHMARK(BM_MeasureBothChannels)->Unit(benchmark::kMicrosecond);

// One refresh as the Measurements window takes it: measure, add to the statistics, and the
// 36 value texts of the table.
void BM_MeasureCountAndShow(benchmark::State &state)
{
    const CycleSnapshot snapshot = realisticSnapshot();
    const QLocale locale = QLocale::c();
    Measure::MeasurementStatistics statistics;
    for (auto _ : state) {
        const auto values = Measure::measureSnapshot(snapshot);
        statistics.add(snapshot, values);
        for (const Measure::ChannelMeasurements &channel : values) {
            for (const Measure::Measurement &m : channel.values)
                benchmark::DoNotOptimize(Measure::formatForDisplay(m, locale));
        }
    }
}
BENCHMARK(BM_MeasureCountAndShow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
