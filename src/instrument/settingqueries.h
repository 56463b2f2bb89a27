// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The settings the screen header does not report, and the queries that read them back:
// probe, offset and inversion of both channels, the trigger's sweep and the generator's six.
// Pure: no device, no widgets.

#include <QByteArray>
#include <QList>

#include <optional>

namespace SettingQueries {

// In the order they are asked: ":CH1:PROBe?", ":CH1:OFFSet?", ":CH1:INVErse?", the same for
// CH2, ":TRIGger:SINGle:SWEep?", ":FUNC?", ":FUNCtion:AMPLitude?", ":FUNCtion:FREQuency?",
// ":FUNCtion:OFFSet?", ":FUNCtion:WIDTh?", ":CHAN?".
const QList<QByteArray> &all();

// Whether a command text is a query (it holds a '?').
bool isQuery(const QByteArray &command);

// The read-back query of the setting a command sets, matched as the instrument matches its
// keywords (the long form or the short form of upper-case letters, in any letter case, with
// or without the leading colon): ":ch1:prob 10X" gives ":CH1:PROBe?". Empty for a query, for
// a setting the screen header reports, and for anything else.
std::optional<QByteArray> queryForCommand(const QByteArray &command);

} // namespace SettingQueries
