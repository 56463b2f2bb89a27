// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The names of everything the program keeps between runs: every group of the settings file and
// every key in it, here and nowhere else (ctest settings_keys checks that no other file of the
// program spells one). The names are what users' files already hold: renaming one forgets what
// was kept under it (tst_settingskeys holds each to its name in the file).

#include <QList>
#include <QString>

namespace Settings {

// One value kept: its group and its name in the group. The file holds it as "group/name"
// ([group] and name=... in the file).
struct Key
{
    QString group;
    QString name;

    QString path() const { return group + QLatin1Char('/') + name; }
};

// The groups. A window whose place and size are kept has a group of its own, with the key
// geometryKey() in it (WindowGeometryKeeper); its choices are kept in the same group.
inline QString mainWindowGroup()
{
    return QStringLiteral("MainWindow");
}
inline QString displayWindowGroup() // the detached display
{
    return QStringLiteral("displayWindow");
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
inline QString frequencyResponseWindowGroup()
{
    return QStringLiteral("frequencyResponseWindow");
}
inline QString displayGroup() // the display's refresh rate, full screen, detached
{
    return QStringLiteral("display");
}
inline QString foldersGroup() // the folders last saved to, one key for each kind of file
{
    return QStringLiteral("folders");
}
inline QString mathChannelGroup()
{
    return QStringLiteral("mathChannel");
}
inline QString scpiServerGroup()
{
    return QStringLiteral("scpiServer");
}
inline QString printingGroup()
{
    return QStringLiteral("printing");
}
inline QString recordingGroup() // the recording of every refresh: its choices
{
    return QStringLiteral("recorder");
}

// A window's place and size, in the window's own group.
inline QString geometryKey()
{
    return QStringLiteral("geometry");
}

// The keys, grouped by the unit that keeps them.
namespace Keys {

// The display (view/refreshcontrols, view/displaywindows): ms between refreshes (0 "as fast as
// the instrument answers"); whether it was full screen, detached.
namespace Display {
inline Key refreshInterval()
{
    return {displayGroup(), QStringLiteral("refreshInterval")};
}
inline Key fullScreen()
{
    return {displayGroup(), QStringLiteral("fullScreen")};
}
inline Key detached()
{
    return {displayGroup(), QStringLiteral("detached")};
}
// How many refreshes the history keeps in memory (100 to 100,000).
inline Key refreshesKept()
{
    return {displayGroup(), QStringLiteral("refreshesKept")};
}
} // namespace Display

// The folders last saved to (Settings::lastFolder): the screen's pictures and CSV files
// (files/screenexport), the measurement logs (measurelog/).
namespace Folders {
inline Key images()
{
    return {foldersGroup(), QStringLiteral("images")};
}
inline Key csv()
{
    return {foldersGroup(), QStringLiteral("csv")};
}
inline Key logs()
{
    return {foldersGroup(), QStringLiteral("logs")};
}
inline Key recordings()
{
    return {foldersGroup(), QStringLiteral("recordings")};
}
} // namespace Folders

// The Measurements window's choices (measurewindow/): the trend's measurement (its CSV key,
// "frequency", "ac_rms", ...) and channel ("CH1", "CH2"); the cursor switches and the
// readout's channel.
namespace Measurements {
inline Key trendQuantity()
{
    return {measurementsWindowGroup(), QStringLiteral("trendQuantity")};
}
inline Key trendChannel()
{
    return {measurementsWindowGroup(), QStringLiteral("trendChannel")};
}
inline Key timeCursors()
{
    return {measurementsWindowGroup(), QStringLiteral("timeCursors")};
}
inline Key levelCursors()
{
    return {measurementsWindowGroup(), QStringLiteral("levelCursors")};
}
inline Key cursorChannel()
{
    return {measurementsWindowGroup(), QStringLiteral("cursorChannel")};
}
} // namespace Measurements

// The Spectrum window's choices (analysis/spectrumwindow): the window function ("hann",
// "flat-top", ...), the units ("dbv", "vrms"), the averaging (1 for off, 2, 4, ... 64), max
// hold and the sources shown.
namespace Spectrum {
inline Key window()
{
    return {spectrumWindowGroup(), QStringLiteral("window")};
}
inline Key units()
{
    return {spectrumWindowGroup(), QStringLiteral("units")};
}
inline Key averaging()
{
    return {spectrumWindowGroup(), QStringLiteral("averaging")};
}
inline Key maxHold()
{
    return {spectrumWindowGroup(), QStringLiteral("maxHold")};
}
inline Key showCh1()
{
    return {spectrumWindowGroup(), QStringLiteral("showCh1")};
}
inline Key showCh2()
{
    return {spectrumWindowGroup(), QStringLiteral("showCh2")};
}
inline Key showMath()
{
    return {spectrumWindowGroup(), QStringLiteral("showMath")};
}
} // namespace Spectrum

// The XY window's persistence, in refreshes (analysis/xywindow).
namespace Xy {
inline Key persistence()
{
    return {xyWindowGroup(), QStringLiteral("persistence")};
}
} // namespace Xy

// The math channel (analysis/mathchannelsetting): what it computes (its key, "sum", ...) and
// its own scale per division (0: CH1's).
namespace MathChannel {
inline Key operation()
{
    return {mathChannelGroup(), QStringLiteral("operation")};
}
inline Key perDivision()
{
    return {mathChannelGroup(), QStringLiteral("perDivision")};
}
} // namespace MathChannel

// The SCPI server the window runs (remote/scpiservercontrol): its port and whether it was on.
namespace ScpiServer {
inline Key port()
{
    return {scpiServerGroup(), QStringLiteral("port")};
}
inline Key on()
{
    return {scpiServerGroup(), QStringLiteral("on")};
}
} // namespace ScpiServer

// Printing (printing/screenprinter): whether the picture is printed saving ink.
namespace Printing {
inline Key inkSaving()
{
    return {printingGroup(), QStringLiteral("inkSaving")};
}
} // namespace Printing

// The recording's choices (recorder/): re-arm after each capture, and the largest size or
// longest time as the user wrote it ("2GiB", "8h"; empty: none).
namespace Recording {
inline Key rearm()
{
    return {recordingGroup(), QStringLiteral("rearm")};
}
inline Key limit()
{
    return {recordingGroup(), QStringLiteral("limit")};
}
} // namespace Recording

// The Frequency Response window's choices (response/frequencyresponsewindow): the sweep (start
// and stop in Hz, points per decade, amplitude in V, input and output channel 1 or 2, settling
// -1 automatic or refreshes dropped, auto-ranging), what the -3 dB frequencies are measured
// from ("lowest" or "peak") and the frequency read at.
namespace FrequencyResponse {
inline Key startHz()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("startHz")};
}
inline Key stopHz()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("stopHz")};
}
inline Key pointsPerDecade()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("pointsPerDecade")};
}
inline Key amplitude()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("generatorAmplitude")};
}
inline Key inputChannel()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("inputChannel")};
}
inline Key outputChannel()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("outputChannel")};
}
inline Key settling()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("settling")};
}
inline Key autoRange()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("autoRange")};
}
inline Key cutoffReference()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("cutoffReference")};
}
inline Key markerHz()
{
    return {frequencyResponseWindowGroup(), QStringLiteral("markerHz")};
}
} // namespace FrequencyResponse

// Every key the program keeps: the windows' geometries and all of the above.
inline QList<Key> all()
{
    QList<Key> keys;
    for (const QString &window :
         {mainWindowGroup(), displayWindowGroup(), measurementsWindowGroup(), spectrumWindowGroup(),
          xyWindowGroup(), frequencyResponseWindowGroup()})
        keys.append({window, geometryKey()});
    keys << Display::refreshInterval() << Display::fullScreen() << Display::detached()
         << Display::refreshesKept() << Folders::images() << Folders::csv() << Folders::logs()
         << Measurements::trendQuantity() << Measurements::trendChannel()
         << Measurements::timeCursors() << Measurements::levelCursors()
         << Measurements::cursorChannel() << Spectrum::window() << Spectrum::units()
         << Spectrum::averaging() << Spectrum::maxHold() << Spectrum::showCh1()
         << Spectrum::showCh2() << Spectrum::showMath() << Xy::persistence()
         << MathChannel::operation() << MathChannel::perDivision() << ScpiServer::port()
         << ScpiServer::on() << Printing::inkSaving() << Folders::recordings() << Recording::rearm()
         << Recording::limit() << FrequencyResponse::startHz() << FrequencyResponse::stopHz()
         << FrequencyResponse::pointsPerDecade() << FrequencyResponse::amplitude()
         << FrequencyResponse::inputChannel() << FrequencyResponse::outputChannel()
         << FrequencyResponse::settling() << FrequencyResponse::autoRange()
         << FrequencyResponse::cutoffReference() << FrequencyResponse::markerHz();
    return keys;
}

} // namespace Keys

} // namespace Settings
