// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The work a save does on the GUI thread besides the write itself: building the CSV text of
// one refresh when the export is asked for, and encoding the screen image as PNG once a name
// is chosen. The refresh waits for neither longer than this.
#include "files/waveformcsv.h"
#include "screen/screenimage.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QByteArray waveformAnswer(double amplitude, double phase)
{
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int n = 4; n < Instrument::kWaveformAnswerSize; ++n)
        answer[n] = char(qRound(amplitude * std::sin(phase + (n - 4) * 4 * M_PI / 600)));
    return answer;
}

CycleSnapshot liveCycle()
{
    CycleSnapshot cycle;
    cycle.header.scale = QStringLiteral("500us");
    cycle.header.rate = QStringLiteral("1.00MSa/s");
    cycle.header.ch1Disp = cycle.header.ch2Disp = QStringLiteral("ON");
    cycle.header.ch1Scale = QStringLiteral("1.00V");
    cycle.header.ch2Scale = QStringLiteral("200mV");
    cycle.header.runStatus = QStringLiteral("TRIG'D");
    cycle.data1 = waveformAnswer(90, 0);
    cycle.data2 = waveformAnswer(40, 1);
    return cycle;
}

void BM_WaveformCsv(benchmark::State &state)
{
    const CycleSnapshot cycle = liveCycle();
    const QDateTime savedAt = QDateTime::currentDateTime();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray csv = waveformCsv(cycle, QStringLiteral("Tormesk,TOS-2102,1,2"), savedAt);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WaveformCsv)->Unit(benchmark::kMillisecond);

void BM_ScreenImagePng(benchmark::State &state)
{
    const CycleSnapshot cycle = liveCycle();
    const QImage image = drawScreenImage(cycle.header, 0.0f, cycle.data1, cycle.data2).toImage();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ScreenImagePng)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
