// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A window that the main window opens in three ways: by its shortcut, by an entry of the
// display's context menu and by a button of the MISC page. A test's _data() adds the three
// rows with addOpenerRows(), and the test opens the window with openBy().

#include <QKeySequence>
#include <QMetaType>
#include <QString>
#include <QStringList>

class WindowHarness;

enum class Opener { Shortcut, Menu, Button };
Q_DECLARE_METATYPE(Opener)

struct OpenerControls
{
    QKeySequence shortcut;
    // The display's menu entry, without its shortcut ("Measurements...").
    QString menuEntry;
    // The MISC page's button: its object name and its text.
    QString buttonName;
    QString buttonText;
};

// Adds the column "opener" (an Opener) with one row for each way, named after `controls`.
void addOpenerRows(const OpenerControls &controls);

// Opens by `opener`: the shortcut with the keyboard on a page's control (anywhere in the
// window), the entry of the display's menu, or a click on the MISC page's button. The window
// must be shown and active. False, with the reason in `why`, when the entry or the button is
// missing. `menuEntries` receives the menu's entries as shown ("--" for a separator).
bool openBy(WindowHarness &harness, Opener opener, const OpenerControls &controls, QString *why,
            QStringList *menuEntries = nullptr);
