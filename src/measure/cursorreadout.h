// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measure/measurements.h"

#include <QByteArray>
#include <QString>

#include <vector>

// What the cursors read on one channel: their places in divisions from the screen's centre,
// turned into the units of the time base and of the channel's scale. Where a text does not
// read, the places stay in divisions (and 1/delta t has no value). Times count from the
// screen's centre, levels from its centre line (the channel's offset not taken out), as in
// the waveform export.
struct CursorReadout
{
    Measure::Measurement t1, t2, deltaT, inverseDeltaT;
    Measure::Measurement v1, v2, deltaV;
};

struct CursorPlaces
{
    bool timeOn = false;
    double t1 = 0, t2 = 0; // divisions right of the centre
    bool levelOn = false;
    double v1 = 0, v2 = 0; // divisions above the centre line
};

// delta t = t2 - t1, delta V = V2 - V1; 1/delta t from the distance between the time cursors.
CursorReadout readCursors(const CursorPlaces &places, const QString &timebaseText,
                          const QString &scaleText);

// One trace as the time cursors read it: a value per sample of the screen (600), in `unit`,
// with the channel's position in them (as the levels above and the waveform export), or why
// it has none ("channel off", "no waveform").
struct CursorTrace
{
    QString name; // as the readout names it: "CH1", "CH2", "Math CH1−CH2"
    std::vector<double> values;
    Measure::Unit unit = Measure::Unit::Volt;
    QString reason;
};

// A channel's waveform answer (four prefix bytes, then 600 samples) at its scale: volts, or
// divisions where the scale text does not read; no values when it is not displayed ("ON") or
// the answer is of another size.
CursorTrace channelCursorTrace(const QString &name, const QByteArray &waveformAnswer,
                               const QString &displayText, const QString &scaleText);

// The sample a time cursor lies on: the one whose place is nearest, kept on the screen.
int sampleAtCursor(double divisions);

// A trace's value at a time cursor; empty with the trace's reason, or "time cursors off".
Measure::Measurement traceAtCursor(const CursorTrace &trace, bool timeOn, double divisions);
