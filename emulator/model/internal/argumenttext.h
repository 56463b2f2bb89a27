// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Reading command arguments and writing answer texts: plain numbers, quantities with a unit
// ("0.25V", "500us", "10.0mV") and ON/OFF switches.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace emu {

// The whole text as a finite number ("-2.5", "1e+06"); nullopt for anything else.
std::optional<double> parseNumber(QByteArrayView text);

// A number followed by an optional SI prefix (n, u, m, k) and `unit`, letter case ignored:
// parseQuantity("250mV", "V") is 0.25. A bare number counts as being in `unit`.
std::optional<double> parseQuantity(QByteArrayView text, QByteArrayView unit);

// ON or OFF, letter case ignored (also 1 and 0, as SCPI allows).
std::optional<bool> parseOnOff(QByteArrayView text);

// General format with six significant digits: "0", "-2.5", "1e+06", "0.0001".
QByteArray numberText(double value);

// Three significant digits under an SI prefix: "1.00V", "250mV", "50.0MSa/s". Zero is written
// as "0.00m" + unit, as the instrument shows a level at zero.
QByteArray siText(double value, QByteArrayView unit);

QByteArray onOffText(bool on);

} // namespace emu
