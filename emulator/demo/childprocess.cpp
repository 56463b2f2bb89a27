// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "childprocess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace demo {

namespace {

volatile sig_atomic_t g_child = 0;
volatile sig_atomic_t g_signalBeforeStart = 0;

void forwardSignal(int signal)
{
    if (g_child > 0)
        ::kill(pid_t(g_child), signal);
    else
        g_signalBeforeStart = signal;
}

void installForwarding()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        ::sigaction(signal, &action, nullptr);
}

std::vector<char *> pointersTo(std::vector<QByteArray> &strings)
{
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool ChildProcess::start(const QString &program, const QStringList &arguments,
                         const QStringList &environment, QString *error)
{
    installForwarding();

    std::vector<QByteArray> argv{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        argv.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> envp;
    for (const QString &entry : environment)
        envp.push_back(entry.toLocal8Bit());
    std::vector<char *> argvPointers = pointersTo(argv);
    std::vector<char *> envpPointers = pointersTo(envp);

    // The handlers above must not run in the child before it execs: start it with the
    // forwarded signals at their defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, argvPointers[0], nullptr, &attributes,
                                     argvPointers.data(), envpPointers.data());
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        *error = QStringLiteral("cannot start %1: %2")
                     .arg(program, QString::fromLocal8Bit(std::strerror(result)));
        return false;
    }
    m_pid = pid;
    g_child = pid;
    if (g_signalBeforeStart)
        ::kill(pid, g_signalBeforeStart);
    return true;
}

int ChildProcess::wait(std::chrono::milliseconds interval,
                       const std::function<void()> &whileRunning)
{
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid)
            break;
        if (ended < 0 && errno != EINTR)
            return 1;
        whileRunning();
        std::this_thread::sleep_for(interval);
    }
    g_child = 0;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace demo
