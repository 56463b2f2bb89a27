// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The recording window on the offscreen platform, over refreshes held in memory (the emulated
// instrument's own answers; no file is read). Targets: a step's picture drawn and painted in
// at most 20 ms; the first picture of a 36,000-refresh recording (an hour at 10 per second)
// within 1 s of opening it; playing at 10x keeps pace (counters: refreshes shown against those
// the recording holds for the time, and the recording's time covered against ten times the
// time played).
#include "instrumentmodel.h"
#include "refresh/refreshcycle.h"
#include "viewer/frameplayer.h"
#include "viewer/memoryframes.h"
#include "viewer/recordingwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kIdentity = QStringLiteral("Maker,Model,SN1,V1");

// `count` refreshes `intervalMs` apart, cycling through 64 of the instrument's own answers
// (each a noisy trace of its own).
std::unique_ptr<MemoryFrames> recording(int count, int intervalMs = 100)
{
    static const QList<QList<QByteArray>> answers = [] {
        emu::InstrumentModel model;
        model.setAddedNoise(0.01);
        QList<QList<QByteArray>> list;
        for (int i = 0; i < 64; ++i) {
            QList<QByteArray> one;
            for (const QByteArray &query : RefreshCycle::commands())
                one << model.handleCommand(query).data;
            list << one;
        }
        return list;
    }();
    auto frames = std::make_unique<MemoryFrames>(QStringLiteral("bench.lvrec"));
    const QDateTime start = QDateTime::currentDateTime();
    const QList<RecordedFrames::Setting> settings = MemoryFrames::reportedSettings(
        *RefreshCycle::read(answers.constFirst(), kIdentity, start).snapshot);
    for (int i = 0; i < count; ++i)
        frames->append(answers.at(i % answers.size()), kIdentity,
                       start.addMSecs(qint64(i) * intervalMs), settings);
    return frames;
}

// A step: the next refresh read, drawn and painted on the screen.
void BM_StepOneRefresh(benchmark::State &state)
{
    RecordingWindow window(recording(2000));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window never showed");
        return;
    }
    auto *display = window.findChild<QLabel *>(QStringLiteral("recordingDisplay"));
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 2000;
        window.showFrame(index);
        display->repaint();
    }
}
BENCHMARK(BM_StepOneRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the refreshes in memory to the first picture on the screen.
void BM_FirstPictureOf36000(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<MemoryFrames> frames = recording(36000);
        state.ResumeTiming();
        RecordingWindow window(std::move(frames));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window never showed");
            return;
        }
        window.findChild<QLabel *>(QStringLiteral("recordingDisplay"))->repaint();
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPictureOf36000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Three seconds of playing at 10x a recording of 10 refreshes per second.
void BM_PlayAtTenTimes(benchmark::State &state)
{
    constexpr qint64 kPlayMs = 3000;
    constexpr int kIntervalMs = 100;
    double shown = 0;
    double expected = 0;
    double covered = 0;
    for (auto _ : state) {
        RecordingWindow window(recording(3000, kIntervalMs));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window never showed");
            return;
        }
        int frames = 0;
        QObject::connect(window.player(), &FramePlayer::frameDue, &window, [&frames] { ++frames; });
        window.setSpeed(10.0);
        QElapsedTimer played;
        played.start();
        window.setPlaying(true);
        while (played.elapsed() < kPlayMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 elapsed = played.elapsed();
        window.setPlaying(false);
        shown = frames;
        expected = double(elapsed) * 10.0 / kIntervalMs;
        covered = double(window.frames().time(0).msecsTo(window.frames().time(window.index()))) /
                  (double(elapsed) * 10.0);
    }
    state.counters["refreshes_shown"] = shown;
    state.counters["refreshes_due"] = expected;
    // The recording's time covered over ten times the time played: 1 keeps pace.
    state.counters["pace"] = covered;
}
BENCHMARK(BM_PlayAtTenTimes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
