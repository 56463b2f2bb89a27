// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

#include <vector>

namespace Analysis {

// The windows a trace is weighted with before its spectrum is taken.
enum class WindowKind { Rectangular, Hann, Hamming, BlackmanHarris, FlatTop };
inline constexpr int kWindowKindCount = 5;

// "Rectangular", "Hann", "Hamming", "Blackman-Harris", "Flat top".
QString windowName(WindowKind kind);
// The same name as the user's language writes it, for the screen (files keep windowName()).
QString windowDisplayName(WindowKind kind);
// The settings key of a window ("rectangular", "hann", ...) and back; an unknown key reads
// as empty.
QString windowKey(WindowKind kind);
bool windowFromKey(const QString &key, WindowKind *kind);

// The periodic window of `size` points (a sum of cosines over one period of the DFT, so its
// spectrum falls on whole bins).
std::vector<double> windowCoefficients(WindowKind kind, int size);

// How many bins either side of a tone its main lobe reaches: the bins a tone's power is
// summed over (1 for the rectangular window, 2 for Hann and Hamming, 4 for Blackman-Harris,
// 5 for the flat top).
int mainLobeHalfWidth(WindowKind kind);

// How many bins either side of a tone's centre its power is summed over: the main lobe and
// the first side lobes where they still hold power that matters at the instrument's 8 bits
// (Hann: its side lobes fall 18 dB an octave, so 5 bins leave under -50 dB outside; the
// rectangular and Hamming windows' side lobes fall too slowly for any span to help).
int toneHalfWidth(WindowKind kind);

// The window's equivalent noise bandwidth in bins: N * sum(w^2) / sum(w)^2.
double equivalentNoiseBandwidth(const std::vector<double> &coefficients);

} // namespace Analysis
