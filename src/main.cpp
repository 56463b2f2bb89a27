// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "commandline.h"
#include "identity/appidentity.h"
#include "instrumentstart.h"
#include "language/translations.h"
#include "mainwindow.h"
#include "process/exitstatus.h"
#include "process/terminationsignals.h"
#include "remote/headlessservice.h"
#include "response/headlesssweep.h"
#include "settings/settings.h"
#include "view/firstturnstamp.h"
#include "viewer/recordingopener.h"
#include "viewer/recordingwindow.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(AppIdentity::kOrganisationName);
    QCoreApplication::setOrganizationDomain(AppIdentity::kOrganisationDomain);
    QCoreApplication::setApplicationName(AppIdentity::kApplicationName);
    QCoreApplication::setApplicationVersion(AppIdentity::kApplicationVersion);

    // --help, --version and a wrong option end here: no display, no instrument.
    const QStringList arguments = CommandLine::argumentsOf(argc, argv);
    const CommandLine::Decision decision = CommandLine::decide(arguments);
    if (!decision.startWindow) {
        // The texts again, in the user's language: a translator needs an application object,
        // and a core one needs no display.
        QCoreApplication core(argc, argv);
        if (!Translations::install(core).isEmpty())
            return CommandLine::report(CommandLine::decide(arguments));
        return CommandLine::report(decision);
    }

    ScpiOptions scpi;
    scpi.port = decision.scpiPort;
    scpi.listen = decision.scpiListen;
    scpi.allow = decision.scpiAllow;
    if (decision.headless) {
        // No window, no display, no platform plugin.
        QCoreApplication core(argc, argv);
        Translations::install(core);
        if (decision.sweep)
            return HeadlessSweep::run(*decision.sweep, decision.sweepCsv);
        return HeadlessService::run(scpi);
    }

    QApplication a(argc, argv);
    Translations::install(a);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(AppIdentity::kDesktopId);

    // Installed before the window exists, so even the "No Scope" box has the dark theme.
    // An unreadable sheet leaves the toolkit's default look.
    QFile qss(QStringLiteral(":/img/style.qss"));
    qss.open(QIODevice::ReadOnly);
    a.setStyleSheet(QString::fromUtf8(qss.readAll()));
    qss.close();

    // What the last run kept, or nothing with --reset-settings; a file that cannot be read is
    // ignored here, with one warning line.
    Settings::startUp(decision.resetSettings ? Settings::Start::Reset : Settings::Start::Keep);

    // A recording alone: no instrument, no USB, no "No Scope" box.
    if (!decision.openRecording.isEmpty()) {
        QString error;
        std::unique_ptr<RecordedFrames> frames =
            RecordingOpener::open(decision.openRecording, &error);
        if (!frames) {
            std::fputs(qPrintable(QCoreApplication::applicationName().toLower() +
                                  QStringLiteral(": ") + error + QLatin1Char('\n')),
                       stderr);
            return ExitStatus::kCannotOpenRecording;
        }
        RecordingWindow viewer(std::move(frames));
        TerminationSignals::handle(&viewer, [&viewer] { viewer.close(); });
        viewer.show();
        FirstTurnStamp::writeIfAsked();
        return a.exec();
    }

    // The instrument first: without one, only the "No Scope" box, and no window.
    std::unique_ptr<InstrumentLink> link = InstrumentStart::openOrSayNoScope();
    if (!link)
        return ExitStatus::kNoInstrument;
    MainWindow w(std::move(link), scpi);
    TerminationSignals::handle(&w, [&w] { w.close(); });
    w.show();
    if (!decision.recordPath.isEmpty())
        w.recordFromStart(decision.recordPath, decision.recordLimit);
    if (decision.sweep)
        w.sweepFromStart(*decision.sweep, decision.sweepCsv);
    FirstTurnStamp::writeIfAsked();
    return a.exec();
}
