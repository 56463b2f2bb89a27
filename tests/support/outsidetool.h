// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// The programs the exported files are for (sigrok-cli, sox, python3), run as a user would run
// them. In CI (CI=true) a missing one is a failure, since the round trip is what the test is
// for; on a developer's machine the test says what to install and skips.
namespace OutsideTool {

// The program's path, or empty with `missing` set to the sentence a test fails or skips with.
inline QString find(const QString &name, const QString &package, QString *missing)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty() && missing)
        *missing = QStringLiteral("%1 is not installed (Debian's %2; scripts/install-deps.sh "
                                  "installs it)")
                       .arg(name, package);
    return path;
}

inline bool mustBeThere()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

struct Run
{
    QByteArray out;
    QByteArray err;
    int status = -1;
    bool finished = false;
};

// Runs program with arguments and waits for it with a deadline.
inline Run run(const QString &program, const QStringList &arguments, int deadlineMs = 30000)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    result.finished = process.waitForStarted(deadlineMs) && process.waitForFinished(deadlineMs);
    if (!result.finished)
        process.kill();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace OutsideTool

// Finds the program into `variable`, or fails (CI) or skips the test function with the reason.
#define OUTSIDE_TOOL(variable, name, package)                                                      \
    QString variable;                                                                              \
    do {                                                                                           \
        QString missing_;                                                                          \
        variable = OutsideTool::find(QStringLiteral(name), QStringLiteral(package), &missing_);    \
        if (variable.isEmpty()) {                                                                  \
            if (OutsideTool::mustBeThere())                                                        \
                QFAIL(qPrintable(missing_ + QStringLiteral(", and CI=true needs it")));            \
            QSKIP(qPrintable(missing_));                                                           \
        }                                                                                          \
    } while (false)
