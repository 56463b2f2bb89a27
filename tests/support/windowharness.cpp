// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "windowharness.h"

#include "appidentity.h"
#include "instrument/settingqueries.h"
#include "link/instrumentlink.h"
#include "pages/settingsreadback.h"
#include "refresh/refreshcycle.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSettings>
#include <QTest>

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

QStringList WindowHarness::sentCommands()
{
    QStringList texts;
    for (const QByteArray &command : model().commands()) {
        if (RefreshCycle::commands().contains(command) || SettingQueries::all().contains(command))
            continue;
        texts << QString::fromLatin1(command);
    }
    return texts;
}

void WindowHarness::chooseStartValues()
{
    // The lists' start items: the generator's output list reads "OFF", "ON" and starts on "ON".
    const QList<QPair<const char *, int>> lists = {
        {"cbCH1Probe", 0}, {"cbCh1Inverse", 0}, {"cbCH2Probe", 0},   {"cbCh2Inverse", 0},
        {"cbTrigMode", 0}, {"cbGenActive", 1},  {"cbGenFunction", 0}};
    for (const auto &[name, start] : lists) {
        auto *field = widget<QComboBox>(QString::fromLatin1(name));
        if (field->currentIndex() == start)
            field->setCurrentIndex(-1); // chosen anew below, as a user's choice
        field->setCurrentIndex(start);
    }
    // The centre buttons set the offsets, even where the sliders stay put.
    widget<QPushButton>(QStringLiteral("btnCh1OffsetZero"))->click();
    widget<QPushButton>(QStringLiteral("btnCh2OffsetZero"))->click();
    const QList<QPair<const char *, double>> numbers = {
        {"sbAmplitude", 5.0}, {"sbGenFreq", 1000.0}, {"sbGenOffset", 0.0}, {"sbGenPWidth", 0.0001}};
    for (const auto &[name, value] : numbers) {
        auto *field = widget<QDoubleSpinBox>(QString::fromLatin1(name));
        if (field->value() == value)
            field->setValue(value + field->singleStep()); // chosen anew below
        field->setValue(value);
    }
}

bool WindowHarness::waitForLinkIdle(int timeoutMs)
{
    auto *link = m_window->findChild<InstrumentLink *>();
    return QTest::qWaitFor([link] { return !link->isBusy(); }, timeoutMs);
}

bool WindowHarness::waitForReadBack(int timeoutMs)
{
    auto *readBack = m_window->findChild<SettingsReadBack *>();
    return QTest::qWaitFor([readBack] { return !readBack->isReading(); }, timeoutMs);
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
