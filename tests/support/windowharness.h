// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A real MainWindow talking through the real libusb to an emulated instrument.
// The instrument is created first and destroyed last: libusb must be ended (by the window's
// destructor) before the testbed goes away.
//
// The harness installs the program's translators for the language the environment asks for
// (LANG, LANGUAGE), as main() does: none in the C locale that ctest pins for every test.
//
// When the test function fails, the harness keeps its evidence before it goes: the emulator's
// command log, the messages the program wrote (its stderr) and a picture of each visible
// window, in LARKVANE_EVIDENCE_DIR (ctest gives each test a folder in the build tree), and
// prints a line naming them.

#include "emulatedinstrument.h"
#include "mainwindow.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class WindowHarness
{
public:
    enum class Log { KeepStartup, ClearAfterStartup };
    // What the window finds kept from earlier runs: nothing (as on a first run), or whatever
    // the test's settings file holds. The file is the test's own (ctest points
    // XDG_CONFIG_HOME into the build tree), never the user's.
    enum class Kept { Nothing, File };

    explicit WindowHarness(Log log = Log::ClearAfterStartup,
                           const std::function<void(emu::InstrumentModel &)> &prepare = {},
                           Kept kept = Kept::Nothing);
    ~WindowHarness();

    MainWindow &window() { return *m_window; }
    // The window's link to the instrument.
    InstrumentLink &link() { return *m_window->findChild<InstrumentLink *>(); }
    emu::InstrumentModel &model() { return m_instrument.model(); }
    emu::EmulatedInstrument &instrument() { return m_instrument; }

    template <typename T> T *widget(const QString &objectName)
    {
        return m_window->findChild<T *>(objectName);
    }

    // Chooses the 100 ms refresh rate as the user would, for a test that needs refreshes to
    // come but does not look at the 1 s pace itself.
    void refreshFast();

    // Commands received since the window was built (or since the last clear), as text.
    QStringList commands();
    // The same without the refresh's four queries and the read-back of settings: what the
    // pages and the console sent.
    QStringList sentCommands();
    void clearCommands();

    // Every field of every page set by hand to the form's start value, as a user would choose
    // it (the fields are unknown until the instrument reports them): every page's APPLY then
    // sends all of its commands.
    void chooseStartValues();
    // Waits (with a deadline) until the link has no job in flight or waiting.
    bool waitForLinkIdle(int timeoutMs = 5000);
    // Waits (with a deadline) until the read-back of settings has asked and heard every query.
    bool waitForReadBack(int timeoutMs = 20000);

private:
    void keepEvidence();

    emu::EmulatedInstrument m_instrument;
    std::unique_ptr<MainWindow> m_window;
    QtMessageHandler m_previousHandler;
};

// Collects the debug messages written while it lives.
class DebugCapture
{
public:
    DebugCapture();
    ~DebugCapture();
    QStringList messages() const;

private:
    QtMessageHandler m_previous;
};
