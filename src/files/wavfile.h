// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "files/waveformvolts.h"
#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A WAV file of IEEE 32-bit floats (format tag 3), the samples in volts, one channel a track:
// the RIFF header, a "fmt " chunk of 18 bytes (the 16 of PCM and an extension size of 0, as
// formats other than PCM have), a "fact" chunk with the number of sample frames (required for
// them too), then "data" with the channels' samples interleaved, little-endian. Audio tools,
// sox and Python's soundfile read it; the values are volts, not a -1..1 range. Pure: Qt Core.
namespace WavFile {

// The most channels and samples per channel a file holds here; far below the 4 GiB the RIFF
// sizes count.
inline constexpr int kMaxChannels = 16;
inline constexpr qint64 kMaxSamples = qint64(1) << 22;

// The header's sizes: RIFF + "WAVE" (12), "fmt " (8 + 18), "fact" (8 + 4), the "data" chunk's
// head (8).
inline constexpr int kHeaderSize = 12 + 26 + 12 + 8;

// The file's bytes: the channels (each with as many samples, at least one) at sampleRate
// hertz. Empty, with why set, when they do not fit the bounds above or the rate (or the bytes
// a second it gives) does not fit the header's 32 bits.
std::optional<QByteArray> write(quint64 sampleRate, const std::vector<ChannelVolts> &channels,
                                QString *why = nullptr);

// One refresh: its channels in volts (files/waveformvolts) at 50 samples per division. Empty,
// with why set, when its time base gives no whole number of hertz, more than the header holds
// (faster than 100 ns per division with both channels), or no channel's scale reads as volts.
std::optional<QByteArray> ofRefresh(const CycleSnapshot &cycle, QString *why = nullptr);

} // namespace WavFile
