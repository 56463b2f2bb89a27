// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/headlessservice.h"

#include "instrument/instrumentfacts.h"
#include "link/connectionwatcher.h"
#include "link/instrumentlink.h"
#include "remote/scpiallowlist.h"
#include "remote/scpiserver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace HeadlessService {

namespace {

// How often the link looks for the instrument while it is gone, where hot-plug events are
// missing.
constexpr int kLookIntervalMs = 1000;

// SIGINT and SIGTERM write one byte here; the event loop reads it and quits.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

bool catchSignals()
{
    if (::pipe(g_signalPipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

void printLine(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int run(const ScpiOptions &options)
{
    if (!catchSignals()) {
        printLine(stderr, QStringLiteral("larkvane: cannot catch SIGINT and SIGTERM"));
        return kCannotListenStatus;
    }
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });

    InstrumentLink link;
    if (!link.open()) {
        printLine(stderr, QStringLiteral("larkvane: no instrument (USB %1:%2) can be opened")
                              .arg(Instrument::kVendorId, 4, 16, QLatin1Char('0'))
                              .arg(Instrument::kProductId, 4, 16, QLatin1Char('0')));
        return kNoInstrumentStatus;
    }
    // As the window does: the first answer may be one left over, the second is the identity.
    link.exchangeNow(QByteArrayLiteral("*IDN?"));
    printLine(stdout,
              QString::fromLatin1(link.exchangeNow(QByteArrayLiteral("*IDN?")).answer).trimmed());

    QObject::connect(&link, &InstrumentLink::lost, [] {
        printLine(stderr, QStringLiteral("larkvane: the instrument is gone; waiting for it"));
    });
    QObject::connect(
        &link, &InstrumentLink::restored,
        [](const QString &, const QString &identity) { printLine(stdout, identity.trimmed()); });
    QTimer look;
    look.setInterval(kLookIntervalMs);
    QObject::connect(&look, &QTimer::timeout, link.watcher(), &ConnectionWatcher::lookWhileLost);
    look.start();

    ScpiServer server(&link);
    ScpiAllowList allowed;
    for (const QString &network : options.allow)
        allowed.add(network);
    server.setAllowList(allowed);
    if (!server.listen(QHostAddress(options.listen), quint16(options.port)))
        return kCannotListenStatus;

    QCoreApplication::exec();
    server.close();
    return 0;
}

} // namespace HeadlessService
