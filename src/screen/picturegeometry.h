// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/instrumentfacts.h"

// Where the screen image puts a place on the instrument's screen, as the traces are drawn on
// it: sample position n of a waveform answer (prefix counted) at x = 25 + 1.51 n, sample
// value v at y = 360 - 3 v. A place given in divisions from the screen's centre is thus the
// place of the sample that lies there, so a cursor put on an edge of a trace reads the edge's
// time. (The background's graticule, 75 pixels a division from x 31 and y 58, lies within
// three pixels of it.)
namespace ScreenPicture {

inline constexpr int kWidth = Instrument::kScreenWidth;
inline constexpr int kHeight = Instrument::kScreenHeight;

// Horizontal pixels per sample position. 1.51, not 1.5: the 600 samples span the graticule
// from x 31 to x 935. (The traces are drawn with it in single precision, so that every x
// truncates the same way.)
inline constexpr double kPixelsPerSample = 1.51;
// The x of byte position 0 of a waveform answer (a prefix byte, never drawn), and of the
// screen's first sample (index 0, after the answer's prefix).
inline constexpr int kAnswerStartX = 25;
inline constexpr double kFirstSampleX =
    kAnswerStartX + kPixelsPerSample * Instrument::kAnswerPrefixSize;
// Vertical pixels per sample unit, and the row of sample value 0 (the middle of the picture).
inline constexpr double kPixelsPerUnit = Instrument::kPixelsPerUnit;
inline constexpr int kZeroRowPixel = kHeight / 2;
inline constexpr double kZeroRow = kZeroRowPixel;

// Divisions right of the screen's centre, to a picture column, and back.
constexpr double xOfDivisions(double divisions)
{
    return kFirstSampleX + kPixelsPerSample * (Instrument::kCentreSample +
                                               divisions * Instrument::kSamplesPerDivision);
}
constexpr double divisionsOfX(double x)
{
    return ((x - kFirstSampleX) / kPixelsPerSample - Instrument::kCentreSample) /
           Instrument::kSamplesPerDivision;
}

// Divisions above the screen's centre line, to a picture row, and back.
constexpr double yOfDivisions(double divisions)
{
    return kZeroRow - kPixelsPerUnit * Instrument::kUnitsPerDivision * divisions;
}
constexpr double divisionsOfY(double y)
{
    return (kZeroRow - y) / (kPixelsPerUnit * Instrument::kUnitsPerDivision);
}

} // namespace ScreenPicture
