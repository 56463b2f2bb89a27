// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// larkvane-demo: the real larkvane program on the emulated instrument.

#include "childprocess.h"
#include "commandlogwriter.h"
#include "demooptions.h"
#include "emulatedinstrument.h"
#include "faultscenario.h"
#include "larkvanebinary.h"
#include "preloadreexec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;
constexpr int kNotFound = 127;

void say(const QString &text)
{
    std::fprintf(stderr, "larkvane-demo: %s\n", qPrintable(text));
}

bool displayAvailable(const demo::DemoOptions &options)
{
    return options.offscreen || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

QStringList childEnvironment(const demo::DemoOptions &options,
                             const emu::EmulatedInstrument &instrument)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : instrument.preloadEnvironment()) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    if (options.offscreen)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment.toStringList();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const demo::ParsedCommandLine commandLine = demo::parseCommandLine(app.arguments());
    if (commandLine.helpRequested) {
        std::printf("%s", qPrintable(commandLine.message));
        return 0;
    }
    if (!commandLine.options) {
        say(commandLine.message + QStringLiteral(" (see --help)"));
        return kUsageError;
    }
    const demo::DemoOptions &options = *commandLine.options;

    if (!displayAvailable(options)) {
        say(QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                           "Run it under a virtual X server:  xvfb-run -a larkvane-demo ...\n"
                           "or without a window:              larkvane-demo --offscreen ..."));
        return kUsageError;
    }

    QString error;
    const QString larkvane = demo::locateLarkvane(options.binary, &error);
    if (larkvane.isEmpty()) {
        say(error);
        return kNotFound;
    }
    if (!demo::ensurePreload(argc, argv, &error)) {
        say(error);
        return kNotFound;
    }

    emu::EmulatedInstrument instrument(options.noDevice ? emu::EmulatedInstrument::Attach::Later
                                                        : emu::EmulatedInstrument::Attach::Now);
    demo::applyFaultScenario(options, instrument.model());
    instrument.setUnresponsive(options.unresponsive);
    QString rejected;
    if (!demo::applyStartSettings(options, instrument.model(), &rejected)) {
        say(QStringLiteral("the instrument does not take --setting \"%1\"").arg(rejected));
        return kUsageError;
    }

    demo::CommandLogWriter log(instrument.model());
    if (!options.logFile.isEmpty() && !log.open(options.logFile, &error)) {
        say(QStringLiteral("cannot write the command log %1: %2").arg(options.logFile, error));
        return kUsageError;
    }

    demo::ChildProcess child;
    if (!child.start(larkvane, options.larkvaneArguments, childEnvironment(options, instrument),
                     &error)) {
        say(error);
        return kNotFound;
    }
    if (options.unplugAfterMs)
        instrument.unplugAfter(std::chrono::milliseconds(*options.unplugAfterMs));
    if (options.replugAfterMs)
        instrument.plugAfter(std::chrono::milliseconds(*options.replugAfterMs));
    if (options.flapEveryMs)
        instrument.flapEvery(std::chrono::milliseconds(*options.flapEveryMs));

    QElapsedTimer sinceStart;
    sinceStart.start();
    bool faultsEnded = false;
    const int status = child.wait(std::chrono::milliseconds(50), [&] {
        log.writeNewCommands();
        if (options.faultsEndAfterMs && !faultsEnded &&
            sinceStart.elapsed() >= *options.faultsEndAfterMs) {
            faultsEnded = true;
            demo::endFaultScenario(instrument.model());
            instrument.setUnresponsive(false);
        }
    });
    instrument.stopCableActions();
    log.writeNewCommands();
    return status;
}
