// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The generator's functions: one period of each as a shape of height -1 to +1.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace emu {

enum class Waveshape {
    Sine,
    Square,
    Ramp,
    Pulse,
    AmpAlt,      // four sine cycles whose amplitude alternates between full and a third
    AttAlt,      // eight sine cycles dying away, restarting every period
    StairDown,   // five steps from top to bottom
    StairUpDown, // four steps up, four down
    StairUp,     // five steps from bottom to top
    BesselJ,     // J0(x) over x = 0..24
    BesselY,     // Y0(x) over x = 1..25
    Sinc,        // sin(pi x)/(pi x) over x = -8..8
};

// The function's name as the instrument writes and reads it ("SINE", "StairUD", ...).
QByteArray waveshapeName(Waveshape shape);
// Matches names without regard to letter case; nullopt for a name the generator lacks.
std::optional<Waveshape> waveshapeFromName(QByteArrayView name);

// The shape at `phase` (0 <= phase < 1), between -1 and +1, reaching both over a period.
// `duty` is the fraction of the period a pulse stays high; other shapes ignore it.
double waveshapeValue(Waveshape shape, double phase, double duty);

} // namespace emu
