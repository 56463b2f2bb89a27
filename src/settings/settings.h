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

// The folder a save dialog of this kind last saved to: "images", "csv", "logs", ...; empty
// when none is kept.
QString lastFolder(const QString &kind);
void setLastFolder(const QString &kind, const QString &folder);

// A window's position, size and state under its own name ("MainWindow", "displayWindow",
// "measurementsWindow", ...). restoreGeometry() leaves the window as it is and returns false
// when nothing usable is kept.
void saveGeometry(const QString &window, const QWidget *widget);
bool restoreGeometry(const QString &window, QWidget *widget);

// The groups that more than one unit of the program uses: the main window's geometry, the
// display's (its refresh rate, full screen, detached) and the Measurements, Spectrum and XY
// windows' (their geometry, kept by their opener, and their choices).
inline QString mainWindowGroup()
{
    return QStringLiteral("MainWindow");
}
inline QString displayGroup()
{
    return QStringLiteral("display");
}
inline QString measurementsWindowGroup()
{
    return QStringLiteral("measurementsWindow");
}
inline QString spectrumWindowGroup()
{
    return QStringLiteral("spectrumWindow");
}
inline QString xyWindowGroup()
{
    return QStringLiteral("xyWindow");
}

// A window's other choices: value(window, name) is fallback when none is kept.
QVariant value(const QString &window, const QString &name, const QVariant &fallback = {});
void setValue(const QString &window, const QString &name, const QVariant &value);

// Where the values are kept (for messages and tests).
QString fileName();

} // namespace Settings
