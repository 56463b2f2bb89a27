// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The file formats an export of waveforms offers: CSV (files/waveformcsv, the default), a
// sigrok session (files/sigroksession) and a WAV file (files/wavfile). Which one a save
// writes: the extension typed (".csv", ".sr", ".wav", in any case), else the filter chosen in
// the dialog. Pure: Qt Core.
enum class WaveformFormat { Csv, SigrokSession, Wav };

// The files a waveform export in a format other than CSV writes, made one at a time once the
// user has chosen: one file, or one per refresh of a range. bytes(i) makes paths[i], or says
// why it cannot (the format cannot hold that refresh) and that file is left out.
struct WaveformFiles
{
    QStringList paths;
    std::function<std::optional<QByteArray>(int index, QString *why)> bytes;
};

namespace WaveformFormats {

// In the order the save dialog offers them, CSV first.
const std::vector<WaveformFormat> &all();

// The extension without its dot: "csv", "sr", "wav".
QString suffix(WaveformFormat format);

// The format the extension of path names, or `chosen` when it names none of them.
WaveformFormat forPath(const QString &path, WaveformFormat chosen);

// One refresh as a sigrok session or a WAV file; empty, with why set, when the format cannot
// hold it. (CSV has its own writer, with the columns added after the channels'.)
std::optional<QByteArray> refreshFile(WaveformFormat format, const CycleSnapshot &cycle,
                                      QString *why = nullptr);

// The path of one refresh's file when a range goes into one file a refresh: path with the
// refresh's number in the recording (from 1) before its extension, in at least four digits
// and as many as the recording's count has ("run.sr": "run-0042.sr", "run-000042.sr" in a
// recording of 100000).
QString numberedPath(const QString &path, int number, int count);

} // namespace WaveformFormats
