// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "preloadreexec.h"

#include "emulatedinstrument.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace demo {

namespace {
// Set for the second run, so a preload that does not take cannot loop.
constexpr char kReexecMarker[] = "LARKVANE_DEMO_UNDER_WRAPPER";
constexpr char kWrapper[] = "umockdev-wrapper";
} // namespace

bool ensurePreload(int argc, char **argv, QString *error)
{
    if (emu::EmulatedInstrument::preloadActive()) {
        qunsetenv(kReexecMarker); // larkvane need not see it
        return true;
    }
    if (qEnvironmentVariableIsSet(kReexecMarker)) {
        *error = QStringLiteral("umockdev's preload library did not load under %1")
                     .arg(QLatin1String(kWrapper));
        return false;
    }
    qputenv(kReexecMarker, "1");

    // The program itself rather than argv[0], which may be a bare name found on PATH.
    const QByteArray self =
        QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    std::vector<char *> wrapped;
    wrapped.push_back(const_cast<char *>(kWrapper));
    wrapped.push_back(const_cast<char *>(self.constData()));
    for (int i = 1; i < argc; ++i)
        wrapped.push_back(argv[i]);
    wrapped.push_back(nullptr);
    ::execvp(kWrapper, wrapped.data());
    *error = QStringLiteral("cannot run %1 (from the umockdev package): %2")
                 .arg(QLatin1String(kWrapper), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace demo
