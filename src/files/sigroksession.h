// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "files/waveformvolts.h"
#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A sigrok session file (.sr, version 2), which PulseView opens and sigrok-cli reads
// ("sigrok-cli -i FILE.sr -O csv"): a ZIP archive holding "version" ("2"), "metadata" (an INI
// text: "[global]" with "sigrok version", "[device 1]" with the sample rate in hertz, "total
// analog" and one "analogN" line naming each channel) and one member per channel,
// "analog-1-N-1", its samples as little-endian 32-bit floats in volts. Analog channels only;
// no logic channels. The archive is made in memory with libzip. Pure: Qt Core and libzip.
namespace SigrokSession {

// The most channels and samples per channel a session holds here: the archive stays far
// below the 4 GiB a ZIP without its 64-bit extension can hold.
inline constexpr int kMaxChannels = 16;
inline constexpr qint64 kMaxSamples = qint64(1) << 22;

// The libsigrok version the metadata names as the writer's: the reader the layout is checked
// against (Debian 12's sigrok-cli 0.7.2 with libsigrok 0.5.2).
inline constexpr char kSigrokVersion[] = "0.5.2";

// The session's bytes: the channels (each with as many samples, at least one) at sampleRate
// hertz, each member's time in the archive `at`. Empty, with why set, when they do not fit
// the bounds above or libzip fails.
std::optional<QByteArray> write(quint64 sampleRate, const std::vector<ChannelVolts> &channels,
                                const QDateTime &at, QString *why = nullptr);

// One refresh: its channels in volts (files/waveformvolts) at 50 samples per division. Empty,
// with why set, when its time base gives no whole number of hertz (20 s per division, and
// those slower than 50 s) or no channel's scale reads as volts.
std::optional<QByteArray> ofRefresh(const CycleSnapshot &cycle, QString *why = nullptr);

} // namespace SigrokSession
