// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The per-division steps the instrument takes, as its settings lists write them and its
// commands send them: 35 time-base steps in 1-2-5 order from "5.0ns" to "1000s", and the ten
// volts-per-division steps of each channel from 10 mV to 10 V (the two channels' lists write
// some of them differently: "1.0V" on CH1 is "1.00V" on CH2). The form's lists hold exactly
// these items, in this order.
// Pure: no device, no widgets.

#include <QStringList>

#include <optional>

namespace ScaleSteps {

const QStringList &secondsPerDivision();
// channel: 1 or 2.
const QStringList &voltsPerDivision(int channel);

// The value of an item of either list (seconds or volts per division).
double secondsOf(const QString &item);
double voltsOf(const QString &item);

// The index of the step whose value equals `value` within a millionth of it; empty when none
// does.
std::optional<int> indexOfSeconds(double secondsPerDivision);
std::optional<int> indexOfVolts(int channel, double voltsPerDivision);

} // namespace ScaleSteps
