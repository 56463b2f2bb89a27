// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// larkvane as a child of the launcher: started with an environment of the launcher's
// choosing, sent the SIGINT, SIGTERM, SIGHUP and SIGQUIT the launcher receives, and waited
// for.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace demo {

class ChildProcess
{
public:
    // Starts `program` with `arguments` and exactly `environment` ("NAME=value" entries).
    bool start(const QString &program, const QStringList &arguments, const QStringList &environment,
               QString *error);
    // Waits for the child to end, calling `whileRunning` about every `interval`. Returns its
    // exit status, or 128 + n when signal n ended it.
    int wait(std::chrono::milliseconds interval, const std::function<void()> &whileRunning);

private:
    pid_t m_pid = -1;
};

} // namespace demo
