// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "recorder/recordinglimit.h"
#include "response/sweepplan.h"

#include <optional>

#include <QString>
#include <QStringList>

// The program's own options (--help, --version, --reset-settings, the SCPI server's,
// --headless, --open, --record and --sweep), decided before the application
// object exists: they answer without a display and before the instrument is opened. Qt's standard
// options (-platform, -style, -stylesheet, -display, ...) are left for the application
// object, which reads them from argv itself.
namespace CommandLine {

struct Decision
{
    bool startWindow = true;    // false: print the texts below and exit with exitStatus
    bool resetSettings = false; // --reset-settings: start with no settings kept
    // --headless: serve the instrument without a window (needs --scpi), or run --sweep
    // without one.
    bool headless = false;
    // --scpi PORT: the SCPI socket server's port (0 picks a free one); -1 while it is off.
    int scpiPort = -1;
    // --scpi-listen ADDRESS and each --scpi-allow NETWORK.
    QString scpiListen = QStringLiteral("127.0.0.1");
    QStringList scpiAllow;
    // --open FILE: show the recording FILE in a window of its own, with no instrument; empty
    // when not given.
    QString openRecording;
    // --record FILE: record every refresh into FILE from the start; empty when not given.
    QString recordPath;
    // --record-limit LIMIT: where that recording stops (none when not given).
    RecordingLimit::Limit recordLimit;
    // --sweep START:STOP:PER_DECADE[:AMPLITUDE]: one frequency-response sweep; --sweep-csv FILE:
    // where its points go (empty when not given).
    std::optional<SweepPlan::Settings> sweep;
    QString sweepCsv;
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;
};

// `arguments` as main() receives them, program name first. Uses the application name and
// version set on QCoreApplication; needs no application object.
Decision decide(const QStringList &arguments);

// argv as text, for decide().
QStringList argumentsOf(int argc, const char *const *argv);

// Writes the decision's texts to stdout and stderr; returns its exit status.
int report(const Decision &decision);

} // namespace CommandLine
