// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "commandline.h"
#include "identity/appidentity.h"
#include "mainwindow.h"
#include "remote/headlessservice.h"
#include "settings/settings.h"
#include "view/firstturnstamp.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(AppIdentity::kOrganisationName);
    QCoreApplication::setOrganizationDomain(AppIdentity::kOrganisationDomain);
    QCoreApplication::setApplicationName(AppIdentity::kApplicationName);
    QCoreApplication::setApplicationVersion(AppIdentity::kApplicationVersion);

    // --help, --version and a wrong option end here: no display, no instrument.
    const CommandLine::Decision decision =
        CommandLine::decide(CommandLine::argumentsOf(argc, argv));
    if (!decision.startWindow)
        return CommandLine::report(decision);

    ScpiOptions scpi;
    scpi.port = decision.scpiPort;
    scpi.listen = decision.scpiListen;
    scpi.allow = decision.scpiAllow;
    if (decision.headless) {
        // No window, no display, no platform plugin.
        QCoreApplication core(argc, argv);
        return HeadlessService::run(scpi);
    }

    QApplication a(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tormesk.Larkvane"));

    // Installed before the window exists, so even the "No Scope" box has the dark theme.
    // An unreadable sheet leaves the toolkit's default look.
    QFile qss(QStringLiteral(":/img/style.qss"));
    qss.open(QIODevice::ReadOnly);
    a.setStyleSheet(QString::fromUtf8(qss.readAll()));
    qss.close();

    // What the last run kept, or nothing with --reset-settings; a file that cannot be read is
    // ignored here, with one warning line.
    Settings::startUp(decision.resetSettings ? Settings::Start::Reset : Settings::Start::Keep);

    MainWindow w(scpi); // ends the process with status 255 when no instrument can be opened
    w.show();
    FirstTurnStamp::writeIfAsked();
    return a.exec();
}
