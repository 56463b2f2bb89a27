// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The SCPI socket server's figures, with the program's own link and server on the emulated
// instrument: the round trip of "*IDN?" through the server against the same exchange
// straight through the link (their difference is the server's own cost), and queries per
// second with 1 and 8 clients. The link and the server live on the main thread's event
// loop, as in the program; the benchmarks run in a thread of their own, so both ways cross
// one thread boundary to reach the link.
//
//     umockdev-wrapper build/bench/scpi/bench_scpi --benchmark_repetitions=10

#include "emulatedinstrument.h"
#include "link/instrumentlink.h"
#include "remote/scpiserver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstdio>
#include <future>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

InstrumentLink *g_link = nullptr;
quint16 g_port = 0;

// A blocking client of the server.
class Client
{
public:
    Client()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(g_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ok = ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Client() { ::close(m_fd); }
    bool ok() const { return m_ok; }

    // Sends the query and reads its answer up to the LF; false when the server closed.
    bool ask(const char *line, size_t length)
    {
        if (::send(m_fd, line, length, 0) != ssize_t(length))
            return false;
        while (true) {
            const auto end = m_buffer.find('\n');
            if (end != std::string::npos) {
                m_buffer.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            m_buffer.append(chunk, size_t(got));
        }
    }

private:
    int m_fd = -1;
    bool m_ok = false;
    std::string m_buffer;
};

void linkDirect(benchmark::State &state)
{
    for (auto _ : state) {
        std::promise<QByteArray> answer;
        QMetaObject::invokeMethod(g_link, [&answer] {
            g_link->submit({QByteArrayLiteral("*IDN?")}, g_link,
                           [&answer](const InstrumentLink::Outcome &done) {
                               answer.set_value(done.answer(0));
                           });
        });
        const QByteArray got = answer.get_future().get();
        if (got.isEmpty()) {
            state.SkipWithError("the instrument did not answer *IDN?");
            break;
        }
    }
}
BENCHMARK(linkDirect)->Name("idn/link_direct")->UseRealTime()->Unit(benchmark::kMicrosecond);

void throughServer(benchmark::State &state)
{
    Client client;
    if (!client.ok()) {
        state.SkipWithError("cannot connect to the server");
        return;
    }
    for (auto _ : state) {
        if (!client.ask("*IDN?\n", 6)) {
            state.SkipWithError("the server closed the connection");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// With 1 thread: the round trip through the server; with 8: queries per second of 8 clients.
BENCHMARK(throughServer)
    ->Name("idn/through_server")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Threads(1)
    ->Threads(8);

} // namespace

int main(int argc, char **argv)
{
    emu::EmulatedInstrument instrument; // first made, last gone
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    InstrumentLink link;
    if (!link.open()) {
        std::fputs("bench_scpi: cannot open the emulated instrument (run under "
                   "umockdev-wrapper)\n",
                   stderr);
        return 1;
    }
    ScpiServer server(&link);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    g_link = &link;
    g_port = server.port();

    std::thread runner([] {
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    runner.join();
    server.close();
    benchmark::Shutdown();
    return 0;
}
