// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The USB exchange through the real libusb against the emulated instrument: the round trip
// of one command and its answer, and the CPU a silent instrument's read time-out costs.
//
// Needs umockdev's preload library:
//     umockdev-wrapper build/bench/exchange/bench_exchange --benchmark_repetitions=10
// (with repetitions the report carries the median).

#include "emulatedinstrument.h"

#include <benchmark/benchmark.h>
#include <libusb.h>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr unsigned char kBulkOut = 0x01;
constexpr unsigned char kBulkIn = 0x81;
constexpr unsigned kWriteTimeoutMs = 300;
constexpr unsigned kReadTimeoutMs = 500;
constexpr int kReadBufferSize = 100000;

// The instrument, a libusb context and the open device, in the order they must end.
class OpenInstrument
{
public:
    OpenInstrument()
    {
        if (libusb_init(&m_context) == 0)
            m_device = libusb_open_device_with_vid_pid(m_context, 0x5345, 0x1234);
    }
    ~OpenInstrument()
    {
        if (m_device)
            libusb_close(m_device);
        if (m_context)
            libusb_exit(m_context);
    }
    OpenInstrument(const OpenInstrument &) = delete;
    OpenInstrument &operator=(const OpenInstrument &) = delete;

    emu::InstrumentModel &model() { return m_instrument.model(); }
    libusb_device_handle *device() const { return m_device; }

    // One exchange as the application makes it; the number of answer bytes, or a libusb error.
    int exchange(const char *command, int length)
    {
        int written = 0;
        libusb_bulk_transfer(m_device, kBulkOut,
                             reinterpret_cast<unsigned char *>(const_cast<char *>(command)), length,
                             &written, kWriteTimeoutMs);
        return read();
    }

    int read()
    {
        int read = 0;
        const int result = libusb_bulk_transfer(m_device, kBulkIn, m_answer.get(), kReadBufferSize,
                                                &read, kReadTimeoutMs);
        return read > 0 ? read : result;
    }

private:
    emu::EmulatedInstrument m_instrument; // first made, last gone
    libusb_context *m_context = nullptr;
    libusb_device_handle *m_device = nullptr;
    std::unique_ptr<unsigned char[]> m_answer{new unsigned char[kReadBufferSize]};
};

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_IdentityRoundTrip(benchmark::State &state)
{
    OpenInstrument instrument;
    if (!instrument.device()) {
        state.SkipWithError("the emulated instrument cannot be opened");
        return;
    }
    const int expected = int(instrument.model().identity().size());
    for (auto _ : state) {
        const int answered = instrument.exchange("*IDN?", 5);
        if (answered != expected) {
            state.SkipWithError("the identity answer did not arrive");
            break;
        }
        instrument.model().clearLog(); // keep the model's memory flat over many iterations
    }
}
BENCHMARK(BM_IdentityRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SilentReadTimeoutCpu(benchmark::State &state)
{
    OpenInstrument instrument;
    if (!instrument.device()) {
        state.SkipWithError("the emulated instrument cannot be opened");
        return;
    }
    instrument.model().setSilent(true);
    const double before = processCpuMs();
    for (auto _ : state) {
        if (instrument.read() != LIBUSB_ERROR_TIMEOUT) {
            state.SkipWithError("the read did not time out");
            break;
        }
    }
    state.counters["cpu_ms_per_timeout"] = benchmark::Counter(
        (processCpuMs() - before) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_SilentReadTimeoutCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    if (!emu::EmulatedInstrument::preloadActive()) {
        std::fprintf(stderr,
                     "bench_exchange needs umockdev's preload library; run it as\n"
                     "    umockdev-wrapper %s --benchmark_repetitions=10\n",
                     argv[0]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
