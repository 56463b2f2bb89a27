// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a network between the generator and CH2 makes of the generator's output, in steady
// state: a sine comes out as a sine with the network's gain and phase at its frequency, any
// other shape harmonic by harmonic up to the 50th, and a constant with the gain at 0 Hz.

#include "inputsignal.h"
#include "network.h"
#include "waveshape.h"

#include <complex>
#include <memory>

namespace emu {

// Harmonics a shape keeps through a network: the 50th of the fastest generator lies far
// above any corner a test or the demo sets, and a pulse's edges keep their place.
inline constexpr int kNetworkHarmonics = 50;

// H(j f) at `hz` (0 gives the gain for a constant).
std::complex<double> networkResponse(const Network &network, double hz);

// The shape's Fourier series (height -1..+1 over a period, as waveshapeValue gives it) up to
// harmonic kNetworkHarmonics; `duty` counts for a pulse only. Worked out numerically the first
// time a shape and duty are asked for, and kept.
std::shared_ptr<const HarmonicSeries> shapeSeries(Waveshape shape, double duty);

// `input` as it comes out of `network`.
PeriodicSignal throughNetwork(const PeriodicSignal &input, const Network &network);

} // namespace emu
