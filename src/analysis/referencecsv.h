// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/referencetrace.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A waveform CSV that Larkvane exported (files/waveformcsv) read back as a reference: the
// channel's scale from the head's "CHn: ... scale "1.00V" per division" line, its time from
// the "refresh:" line of a refresh from before, else from "saved:", the samples from the
// time_s and chn_V columns. The file comes from outside: its size and rows are bounded, every
// field is checked, and anything unexpected refuses the whole file with the reason.
namespace ReferenceCsv {

inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
inline constexpr int kMaxRows = 100000;

// `channel` is 1 or 2; `name` the slot it goes into ("A", "B").
std::optional<Analysis::ReferenceTrace> read(const QByteArray &csv, int channel,
                                             const QString &name, QString *why = nullptr);

} // namespace ReferenceCsv
