// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The 35 time-base steps, 5 ns to 1000 s per division in 1-2-5 order, and what follows from
// the time base: the sample rate the acquisition runs at.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace emu {

inline constexpr int kTimebaseSteps = 35;
inline constexpr int kScreenDivisions = 12;

double timebaseSeconds(int step);
// The step as the instrument writes it: "5.0ns", "10us", "500us", "1.0s", "1000s".
QByteArray timebaseText(int step);
// The step a text such as "1.0ms", "1ms", "0.001" or "1e-3s" names; nullopt when the text is
// not a time or not one of the steps.
std::optional<int> timebaseStepFromText(QByteArrayView text);

// Samples per second: the acquisition memory (6000 points) spread over the screen, capped by
// the converter's 500 MSa/s.
double sampleRate(int step);

} // namespace emu
