// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What the program keeps between runs, in QSettings' standard place for the organisation and
// application set in main() (on Linux $XDG_CONFIG_HOME/Tormesk/Larkvane.conf): the places and
// sizes of its windows, full screen, the refresh rate, the folders last used, and the choices
// of its windows. Never the instrument's settings: the pages follow the instrument, and the
// pause always starts off.
//
// A settings file that cannot be read, or is damaged, is ignored for the whole run after one
// warning line on stderr; the first value the program keeps afterwards writes a fresh file in
// its place. Every value read is checked by whoever uses it; a value of the wrong kind counts
// as not kept.

#include "settings/settingskeys.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace Settings {

enum class Start {
    Keep,  // use what the file holds
    Reset, // --reset-settings: forget everything kept, start as on a first run
};

// Decides, once per run and before any window reads a value, whether the file is used.
// Without a call, the first read decides as with Start::Keep.
void startUp(Start start);

// Whether the file was found unreadable or damaged at startUp() (and is ignored).
bool isIgnored();

// The folder a save dialog of this kind last saved to (Keys::Folders::images(), csv(), logs(),
// or the kind's name, "images", ...); empty when none is kept.
QString lastFolder(const Key &folder);
void setLastFolder(const Key &folder, const QString &path);
QString lastFolder(const QString &kind);
void setLastFolder(const QString &kind, const QString &folder);

// A window's position, size and state under its own name ("MainWindow", "displayWindow",
// "measurementsWindow", ...). restoreGeometry() leaves the window as it is and returns false
// when nothing usable is kept.
void saveGeometry(const QString &window, const QWidget *widget);
bool restoreGeometry(const QString &window, QWidget *widget);

// A value kept under its key (settings/settingskeys.h); fallback when none is kept. The form
// with a window's group and a name is the same for any other name.
QVariant value(const Key &key, const QVariant &fallback = {});
void setValue(const Key &key, const QVariant &value);
QVariant value(const QString &window, const QString &name, const QVariant &fallback = {});
void setValue(const QString &window, const QString &name, const QVariant &value);

// Where the values are kept (for messages and tests).
QString fileName();

} // namespace Settings
