// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "windowharness.h"

#include "identity/appidentity.h"
#include "instrument/settingtable.h"
#include "language/translations.h"
#include "link/instrumentlink.h"
#include "pages/settingsreadback.h"
#include "refresh/refreshcycle.h"
#include "settings/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {
// Every message written while a harness lives, for the evidence of a failed test; each goes
// on to the handler that was there before, so the output stays as it was.
QMutex programMessagesMutex;
QStringList programMessages;
QtMessageHandler forwardTo = nullptr;

void keepProgramMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const char *const kinds[] = {"debug", "warning", "critical", "fatal", "info"};
    {
        QMutexLocker lock(&programMessagesMutex);
        programMessages << QStringLiteral("%1: %2").arg(QLatin1String(kinds[type]), message);
    }
    if (forwardTo)
        forwardTo(type, context, message);
}

// A file name part from a test function's name and data tag.
QString fileNamePart(QString text)
{
    for (QChar &c : text)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return text;
}
} // namespace

WindowHarness::WindowHarness(Log log, const std::function<void(emu::InstrumentModel &)> &prepare,
                             Kept kept)
{
    // Never the user's own settings.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qFatal("XDG_CONFIG_HOME must name a folder of the test's own");
    {
        QMutexLocker lock(&programMessagesMutex);
        programMessages.clear();
    }
    m_previousHandler = qInstallMessageHandler(keepProgramMessage);
    forwardTo = m_previousHandler;
    // The names main() gives the program, so the settings file is the program's.
    QCoreApplication::setOrganizationName(AppIdentity::kOrganisationName);
    QCoreApplication::setApplicationName(AppIdentity::kApplicationName);
    // The translators main() installs, for the language the test's environment asks for (none
    // in the C locale ctest pins by default), once per process. A test run in another
    // language names it in LARKVANE_TEST_LANGUAGE, so it cannot pass in English unnoticed.
    static const QString language = Translations::install(*QCoreApplication::instance());
    const QString expectedLanguage = qEnvironmentVariable("LARKVANE_TEST_LANGUAGE");
    if (!expectedLanguage.isEmpty() && !language.startsWith(expectedLanguage))
        qFatal("the test runs in \"%s\", not in %s", qPrintable(language),
               qPrintable(expectedLanguage));
    if (kept == Kept::Nothing) {
        QSettings settings;
        settings.clear();
        settings.sync();
    }
    Settings::startUp(Settings::Start::Keep);
    if (prepare)
        prepare(m_instrument.model());
    // As main() does: the instrument is opened before the window is built.
    auto link = std::make_unique<InstrumentLink>();
    if (!link->open())
        qFatal("the emulated instrument cannot be opened");
    m_window = std::make_unique<MainWindow>(std::move(link));
    if (log == Log::ClearAfterStartup)
        clearCommands();
}

WindowHarness::~WindowHarness()
{
    if (QTest::currentTestFailed())
        keepEvidence();
    m_window.reset();
    qInstallMessageHandler(m_previousHandler);
}

void WindowHarness::keepEvidence()
{
    QString folder = qEnvironmentVariable("LARKVANE_EVIDENCE_DIR");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("larkvane-evidence/") +
                                       QCoreApplication::applicationName());
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag(); tag && *tag)
        name += QLatin1Char('-') + QString::fromLatin1(tag);
    const QString base = QDir(folder).filePath(fileNamePart(name));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "FAIL evidence: cannot make the folder %s\n", qPrintable(folder));
        return;
    }

    QFile log(base + QStringLiteral("-commands.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString &command : commands())
            log.write(command.toLatin1() + '\n');
    QFile messages(base + QStringLiteral("-stderr.log"));
    if (messages.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QMutexLocker lock(&programMessagesMutex);
        for (const QString &message : std::as_const(programMessages))
            messages.write(message.toUtf8() + '\n');
    }
    int pictures = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        const QString objectName = widget->objectName().isEmpty()
                                       ? QString::fromLatin1(widget->metaObject()->className())
                                       : widget->objectName();
        widget->grab().save(
            base +
            QStringLiteral("-window-%1-%2.png").arg(++pictures).arg(fileNamePart(objectName)));
    }
    std::fprintf(stderr,
                 "FAIL evidence of %s kept in %s: %s-commands.log (the emulator's command log), "
                 "%s-stderr.log (the program's messages), %d window picture(s) %s-window-*.png\n",
                 qPrintable(name), qPrintable(folder), qPrintable(fileNamePart(name)),
                 qPrintable(fileNamePart(name)), pictures, qPrintable(fileNamePart(name)));
}

void WindowHarness::refreshFast()
{
    auto *rates = widget<QComboBox>(QStringLiteral("cbRefreshRate"));
    const int fast = rates ? rates->findText(QStringLiteral("100 ms")) : -1;
    if (fast < 0)
        qFatal("the window offers no \"100 ms\" refresh rate");
    rates->setCurrentIndex(fast);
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
        if (RefreshCycle::commands().contains(command) ||
            SettingTable::readBackQueries().contains(command))
            continue;
        texts << QString::fromLatin1(command);
    }
    return texts;
}

void WindowHarness::chooseStartValues()
{
    // The lists' start items as the form gives them (the generator's output list reads "OFF",
    // "ON" and starts on "ON").
    const QList<QPair<const char *, int>> lists = {
        {"cbCh1On", 0},        {"cbCh1Coupling", 0}, {"cbCH1Probe", 0},    {"cbCh1Scale", 6},
        {"cbCh1Inverse", 0},   {"cbCh2On", 0},       {"cbCh2Coupling", 0}, {"cbCH2Probe", 0},
        {"cbCh2Scale", 6},     {"cbCh2Inverse", 0},  {"cbHorScale", 10},   {"cbTrigSource", 0},
        {"cbTrigCoupling", 0}, {"cbTrigMode", 0},    {"cbTrigSlope", 0},   {"cbGenActive", 1},
        {"cbGenFunction", 0}};
    for (const auto &[name, start] : lists) {
        auto *field = widget<QComboBox>(QString::fromLatin1(name));
        if (field->currentIndex() == start)
            field->setCurrentIndex(-1); // chosen anew below, as a user's choice
        field->setCurrentIndex(start);
    }
    // The centre buttons set the sliders, even where they stay put.
    for (const char *centre :
         {"btnCh1OffsetZero", "btnCh2OffsetZero", "btnHorOffsZero", "btnTriggerLevelZero"})
        widget<QPushButton>(QString::fromLatin1(centre))->click();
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
