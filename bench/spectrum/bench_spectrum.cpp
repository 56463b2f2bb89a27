// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What the Spectrum window adds to each refresh while it is open (target: below 100
// microseconds): the spectra of CH1, CH2 and the math channel (CH1-CH2) of one refresh, each
// with every figure (fundamental, level, THD, SINAD, SNR, ENOB, five peaks, nine harmonics),
// and the 3 x 22 texts of the table. The traces are those the instrument sends at power-on: a
// 2 Vpp 1 kHz sine on CH1, the 1 kHz calibrator square on CH2, 500us and 1.00V per division,
// with the instrument's noise of up to two units.
#include "analysis/spectrumsession.h"
#include "analysis/spectrumtablemodel.h"
#include "instrument/instrumentfacts.h"

#include <QCoreApplication>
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

Analysis::SpectrumChoices allThree(Analysis::WindowKind window, int averaging)
{
    Analysis::SpectrumChoices choices;
    choices.window = window;
    choices.averaging = averaging;
    choices.shown = {true, true, true};
    choices.math = Analysis::MathOperation::Difference;
    return choices;
}

// The spectra of both channels and the math channel with all their figures.
void BM_SpectrumOfThreeTraces(benchmark::State &state)
{
    const CycleSnapshot snapshot = realisticSnapshot();
    Analysis::SpectrumSession session;
    session.setChoices(allThree(Analysis::WindowKind(state.range(0)), int(state.range(1))));
    for (auto _ : state)
        benchmark::DoNotOptimize(session.update(snapshot));
}
BENCHMARK(BM_SpectrumOfThreeTraces)
    ->Args({int(Analysis::WindowKind::Hann), 1})
    ->Args({int(Analysis::WindowKind::FlatTop), 1})
    ->Args({int(Analysis::WindowKind::BlackmanHarris), 16})
    ->Unit(benchmark::kMicrosecond);

// The same, and every text of the table as the window shows it.
void BM_SpectrumAndTable(benchmark::State &state)
{
    const CycleSnapshot snapshot = realisticSnapshot();
    Analysis::SpectrumSession session;
    session.setChoices(allThree(Analysis::WindowKind::Hann, 1));
    SpectrumTableModel model;
    model.setLocale(QLocale::c());
    for (auto _ : state) {
        session.update(snapshot);
        model.setResults(session);
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 1; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.text(row, column));
        }
    }
}
BENCHMARK(BM_SpectrumAndTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
