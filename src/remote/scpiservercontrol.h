// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The SCPI server in the window: started from the command line or, when the last run kept it
// on, on loopback at the kept port; the status bar's permanent sign (`scpiServerIndicator`,
// "SCPI 127.0.0.1:5025 - 2 clients", hidden while off); and the dialog of `actionScpiServer`
// that starts and stops it. Only the port and the on/off choice are kept.

#include "remote/scpioptions.h"

#include <QObject>

class InstrumentLink;
class QAction;
class QLabel;
class QStatusBar;
class QWidget;
class ScpiServer;

class ScpiServerControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultPort = 5025;

    ScpiServerControl(InstrumentLink *link, QStatusBar *statusBar, QAction *action,
                      QWidget *window);

    // The command line's server, or else the kept one.
    void start(const ScpiOptions &commandLine);

    ScpiServer *server() const { return m_server; }

private:
    void showState();
    void openDialog();

    ScpiServer *m_server;
    QLabel *m_indicator;
    QWidget *m_window;
};
