// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class RefreshFeed;
class ScreenPrinter;

// A hard copy of the screen image with its caption: Ctrl+P anywhere in the window, the
// display's menu and the MISC page's button, once a refresh has brought a picture and the
// values it was drawn from.
class PrintActions : public QObject
{
    Q_OBJECT

public:
    // window: the parent of the preview; display: whose picture is printed; feed: its last
    // good refresh gives the caption.
    PrintActions(QWidget *window, QLabel *display, RefreshFeed *feed, QAction *printAction,
                 QAbstractButton *printButton);

    ScreenPrinter *printer() const { return m_printer; }

private:
    ScreenPrinter *m_printer;
};
