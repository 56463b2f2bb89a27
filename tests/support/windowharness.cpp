// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "windowharness.h"

#include "appidentity.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

WindowHarness::WindowHarness(Log log, const std::function<void(emu::InstrumentModel &)> &prepare,
                             Kept kept)
{
    // Never the user's own settings.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qFatal("XDG_CONFIG_HOME must name a folder of the test's own");
    // The names main() gives the program, so the settings file is the program's.
    QCoreApplication::setOrganizationName(AppIdentity::kOrganisationName);
    QCoreApplication::setApplicationName(AppIdentity::kApplicationName);
    if (kept == Kept::Nothing) {
        QSettings settings;
        settings.clear();
        settings.sync();
    }
    Settings::startUp(Settings::Start::Keep);
    if (prepare)
        prepare(m_instrument.model());
    m_window = std::make_unique<MainWindow>();
    if (log == Log::ClearAfterStartup)
        clearCommands();
}

WindowHarness::~WindowHarness()
{
    m_window.reset();
}

QStringList WindowHarness::commands()
{
    QStringList texts;
    for (const QByteArray &command : model().commands())
        texts << QString::fromLatin1(command);
    return texts;
}

void WindowHarness::clearCommands()
{
    model().clearLog();
}

namespace {
QMutex captureMutex;
QStringList captured;

void captureMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    QMutexLocker lock(&captureMutex);
    captured << message;
}
} // namespace

DebugCapture::DebugCapture()
{
    QMutexLocker lock(&captureMutex);
    captured.clear();
    m_previous = qInstallMessageHandler(captureMessage);
}

DebugCapture::~DebugCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList DebugCapture::messages() const
{
    QMutexLocker lock(&captureMutex);
    return captured;
}
