// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The recording's figures, on the emulated instrument's own answers (tests/unit/recording's
// emulatedrefreshes.h), each refresh's waves made distinct by a counter in their first samples:
//   BM_Append             what append() costs the caller's (window's) thread per refresh
//                         (goal: at most 0.1 ms), the writer committing behind it
//   BM_FileBytes          an hour at ten refreshes a second, 36,000 refreshes, written and
//                         stopped: the file's bytes in all and per refresh (goal: 60 MB in all)
//   BM_OpenToFirstFrame   such a file opened and its first frame rebuilt (goal: 1 s)
//   BM_FetchFrame         one frame of it fetched and rebuilt, frames taken across the file
#include "emulatedrefreshes.h"
#include "recording/recordingreader.h"
#include "recording/recordingwriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kHour = 36000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Refreshes with the emulated instrument's header and offset; waves numbered.
class Refreshes
{
public:
    CycleSnapshot next()
    {
        CycleSnapshot cycle = m_instrument.nextAt(m_start.addMSecs(100 * m_count));
        for (int i = 0; i < 4; ++i) {
            cycle.data1[4 + i] = char(m_count >> (8 * i));
            cycle.data2[4 + i] = char(m_count >> (8 * i));
        }
        ++m_count;
        return cycle;
    }

private:
    EmulatedRefreshes m_instrument;
    QDateTime m_start = QDateTime::currentDateTime();
    int m_count = 0;
};

// An hour's recording, written once.
QString hourFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("hour.lvrec"));
        Refreshes refreshes;
        RecordingWriter writer;
        if (!writer.start(file, QStringLiteral("Tormesk,LV-2C,0000001,1.0.0")))
            qFatal("%s", qPrintable(writer.errorString()));
        for (int i = 0; i < kHour; ++i)
            writer.append(refreshes.next());
        writer.stop();
        return file;
    }();
    return path;
}

void BM_Append(benchmark::State &state)
{
    Refreshes refreshes;
    // Made beforehand: the window hands over a snapshot it already has.
    std::vector<CycleSnapshot> cycles;
    for (int i = 0; i < 600; ++i)
        cycles.push_back(refreshes.next());
    const QString path = folder().filePath(QStringLiteral("append.lvrec"));
    RecordingWriter::Options options;
    options.overwrite = true;
    RecordingWriter writer;
    if (!writer.start(path, QStringLiteral("Tormesk,LV-2C,0000001,1.0.0"), options)) {
        state.SkipWithError(qPrintable(writer.errorString()));
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        writer.append(cycles[i]);
        i = (i + 1) % cycles.size();
    }
    writer.stop(); // after the timed loop
}
BENCHMARK(BM_Append)->Iterations(kHour)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMicrosecond);

void BM_FileBytes(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString path = folder().filePath(QStringLiteral("bytes.lvrec"));
        Refreshes refreshes;
        RecordingWriter::Options options;
        options.overwrite = true;
        RecordingWriter writer;
        if (!writer.start(path, QStringLiteral("Tormesk,LV-2C,0000001,1.0.0"), options)) {
            state.SkipWithError(qPrintable(writer.errorString()));
            return;
        }
        for (int i = 0; i < kHour; ++i)
            writer.append(refreshes.next());
        writer.stop();
        bytes = QFileInfo(path).size();
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["bytes_per_refresh"] = double(bytes) / kHour;
}
BENCHMARK(BM_FileBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstFrame(benchmark::State &state)
{
    const QString path = hourFile();
    for (auto _ : state) {
        RecordingReader reader;
        if (!reader.open(path) || !reader.frame(0).good()) {
            state.SkipWithError(qPrintable(reader.errorString()));
            return;
        }
        benchmark::DoNotOptimize(reader.frameCount());
    }
}
BENCHMARK(BM_OpenToFirstFrame)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_FetchFrame(benchmark::State &state)
{
    RecordingReader reader;
    if (!reader.open(hourFile())) {
        state.SkipWithError(qPrintable(reader.errorString()));
        return;
    }
    int index = 0;
    for (auto _ : state) {
        const RecordingReader::Frame frame = reader.frame(index);
        if (!frame.good()) {
            state.SkipWithError(qPrintable(frame.problem));
            return;
        }
        index = (index + 7919) % reader.frameCount();
    }
}
BENCHMARK(BM_FetchFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
