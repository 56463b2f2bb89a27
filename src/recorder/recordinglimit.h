// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The largest size or the longest time of a recording, as the user writes it: "2GiB",
// "500MB", "8h", "90min", "30s" (a whole number, then its unit; no unit reads as bytes).
// Empty text: no limit. Pure: Qt Core.

#include <QString>

#include <optional>

namespace RecordingLimit {

struct Limit
{
    qint64 maxBytes = 0;      // 0: no size limit
    qint64 maxDurationMs = 0; // 0: no time limit
    bool isNone() const { return maxBytes == 0 && maxDurationMs == 0; }
};

// The limit the text names; empty, with the reason in *error, when it names none.
std::optional<Limit> parse(const QString &text, QString *error = nullptr);
// The limit as the user would write it ("2GiB", "8h"); empty for none.
QString text(const Limit &limit);

} // namespace RecordingLimit
