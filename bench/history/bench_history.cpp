// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The history of refreshes in memory. Targets: at most 1.5 KiB per refresh kept (counted by
// the history, and measured as the heap grows: counter bytes_per_refresh and
// heap_bytes_per_refresh over a full history of 2,000), keeping a refresh well under a
// microsecond's share of a refresh's 0.1 ms budget on the window's thread, and reading one
// again for the picture (the step's share of its 20 ms). The refreshes are the emulated
// instrument's own answers.
#include "history/refreshhistory.h"
#include "instrumentmodel.h"
#include "refresh/refreshcycle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

QList<CycleSnapshot> refreshes(int count)
{
    emu::InstrumentModel model;
    QList<CycleSnapshot> list;
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        QList<QByteArray> answers;
        for (const QByteArray &query : RefreshCycle::commands())
            answers << model.handleCommand(query).data;
        list << *RefreshCycle::read(answers, QStringLiteral("Maker,Model,SN1,V1"),
                                    start.addMSecs(100 * i))
                     .snapshot;
    }
    return list;
}

// The refresh with blocks of its own, as the link hands each refresh on.
CycleSnapshot withOwnBlocks(CycleSnapshot s)
{
    s.data1 = QByteArray(s.data1.constData(), s.data1.size());
    s.data2 = QByteArray(s.data2.constData(), s.data2.size());
    s.headerAnswer = QByteArray(s.headerAnswer.constData(), s.headerAnswer.size());
    s.offsetAnswer = QByteArray(s.offsetAnswer.constData(), s.offsetAnswer.size());
    return s;
}

void BM_MemoryPerRefresh(benchmark::State &state)
{
    const int kept = RefreshHistory::kDefaultCapacity;
    const QList<CycleSnapshot> list = refreshes(kept);
    double counted = 0;
    double heap = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        {
            RefreshHistory history(kept);
            // Each refresh is gone once kept: what stays on the heap is the history's.
            for (const CycleSnapshot &s : list)
                history.append(withOwnBlocks(s));
            heap = double(qint64(mallinfo2().uordblks) - qint64(before)) / kept;
            counted = double(history.bytesUsed()) / kept;
        }
    }
    state.counters["bytes_per_refresh"] = counted;
    state.counters["heap_bytes_per_refresh"] = heap;
}
BENCHMARK(BM_MemoryPerRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeepOneRefresh(benchmark::State &state)
{
    const QList<CycleSnapshot> list = refreshes(64);
    RefreshHistory history;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(history.append(list.at(i++ % list.size())));
}
BENCHMARK(BM_KeepOneRefresh)->Unit(benchmark::kMicrosecond);

void BM_ReadOneAgain(benchmark::State &state)
{
    RefreshHistory history;
    for (const CycleSnapshot &s : refreshes(RefreshHistory::kDefaultCapacity))
        history.append(s);
    qint64 serial = history.firstSerial();
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.snapshot(serial));
        serial = serial == history.lastSerial() ? history.firstSerial() : serial + 1;
    }
}
BENCHMARK(BM_ReadOneAgain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
