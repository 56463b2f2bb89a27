// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QtGlobal>

// What the program knows of the instrument itself, in one place: how to find it on the bus,
// how to talk to it and the geometry of what it answers.
namespace Instrument {

// The USB device, configured as "HID-Device" in the instrument's own menu.
inline constexpr quint16 kVendorId = 0x5345;
inline constexpr quint16 kProductId = 0x1234;

// One bulk endpoint each way; every command is one write, every answer one read.
inline constexpr unsigned char BULK_EP_OUT = 0x01;
inline constexpr unsigned char BULK_EP_IN = 0x81;
inline constexpr unsigned int kWriteTimeoutMs = 300;
inline constexpr unsigned int kReadTimeoutMs = 500;
// The largest answer one read takes.
inline constexpr int kReadBufferSize = 100000;

// A waveform answer: four prefix bytes, never read, then one signed 8-bit sample per screen
// column position from left to right.
inline constexpr int kAnswerPrefixSize = 4;
inline constexpr int kSamplesPerTrace = 600;
inline constexpr int kWaveformAnswerSize = kAnswerPrefixSize + kSamplesPerTrace;

// The screen is 12 divisions wide and 8 high. 50 samples make a division across, and 25
// sample units a division up (3 pixels a unit, 75 pixels a division of the graticule).
inline constexpr int kDivisionsAcross = 12;
inline constexpr int kDivisionsUp = 8;
inline constexpr int kSamplesPerDivision = kSamplesPerTrace / kDivisionsAcross;
inline constexpr int kCentreSample = kSamplesPerTrace / 2;
inline constexpr int kUnitsPerDivision = 25;
// Pixels of the screen image per sample unit, up.
inline constexpr int kPixelsPerUnit = 3;
// A sample at either end of its range lies off the screen: the trace is clipped there.
inline constexpr int kSampleMin = -128;
inline constexpr int kSampleMax = 127;
// Samples carry noise of up to two units either way (mostly 0 or 1).
inline constexpr int kSampleNoiseUnits = 2;

// The picture of the instrument's screen the program draws: 960 x 720 pixels, 4:3.
inline constexpr int kScreenWidth = 960;
inline constexpr int kScreenHeight = 720;

} // namespace Instrument
