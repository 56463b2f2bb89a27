// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/headlessservice.h"

#include "instrument/instrumentfacts.h"
#include "link/connectionwatcher.h"
#include "link/instrumentlink.h"
#include "process/exitstatus.h"
#include "process/terminationsignals.h"
#include "remote/scpiallowlist.h"
#include "remote/scpiserver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>

namespace HeadlessService {

namespace {

// How often the link looks for the instrument while it is gone, where hot-plug events are
// missing.
constexpr int kLookIntervalMs = 1000;

void printLine(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int run(const ScpiOptions &options)
{
    if (!TerminationSignals::handle(QCoreApplication::instance(),
                                    [] { QCoreApplication::quit(); })) {
        printLine(stderr, QStringLiteral("larkvane: cannot catch SIGINT and SIGTERM"));
        return ExitStatus::kCannotListen;
    }

    InstrumentLink link;
    if (!link.open()) {
        printLine(stderr, QStringLiteral("larkvane: no instrument (USB %1:%2) can be opened")
                              .arg(Instrument::kVendorId, 4, 16, QLatin1Char('0'))
                              .arg(Instrument::kProductId, 4, 16, QLatin1Char('0')));
        return ExitStatus::kNoInstrument;
    }
    printLine(stdout, link.identify().trimmed());

    QObject::connect(&link, &InstrumentLink::lost, [] {
        printLine(stderr, QStringLiteral("larkvane: the instrument is gone; waiting for it"));
    });
    QObject::connect(&link, &InstrumentLink::restored,
                     [](const QString &identity) { printLine(stdout, identity.trimmed()); });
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
        return ExitStatus::kCannotListen;

    QCoreApplication::exec();
    server.close();
    return 0;
}

} // namespace HeadlessService
