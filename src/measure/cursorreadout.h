// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measure/measurements.h"

#include <QString>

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
