// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// One channel's trace in volts, as the files for other tools hold it.
struct ChannelVolts
{
    QString name; // "CH1", "CH2"
    std::vector<float> volts;
    // The volts of one sample unit (volts per division / 25): the trace's resolution.
    double voltsPerUnit = 0;
};

// The traces of one refresh in volts and the rate their samples follow each other at, for a
// sigrok session and a WAV file. The volts are the CSV export's ch1_V and ch2_V (sample x
// volts per division / 25, from the centre line, the channel's offset not taken out), so a
// file read back compares with the CSV sample for sample. Pure: Qt Core.
struct WaveformVolts
{
    // The channels whose scale reads as volts, CH1 first; none when the refresh holds no
    // samples.
    std::vector<ChannelVolts> channels;
    // 50 samples per division of the time base, in hertz; empty when the time base does not
    // read as a time.
    std::optional<double> sampleRate;
    // Why a channel is not among them ("CH2: the scale "x" does not read as volts"), one line
    // each.
    QString leftOut;
};

WaveformVolts waveformVolts(const CycleSnapshot &cycle);

// Why a file that holds its rate in whole hertz cannot hold a refresh of this time base:
// fileKind names the file in the sentence ("A sigrok session", translated in the context
// "WaveformFiles"); rate is the refresh's, or empty when the time base does not read as a time.
QString rateWhyNot(const QString &timeBase, std::optional<double> rate, const char *fileKind);

// Why channels cannot go into a file that holds 1 to maxChannels channels of 1 to maxSamples
// samples each, all alike long (translated in the context "WaveformFiles"); empty when they
// can.
QString channelsWhyNot(const std::vector<ChannelVolts> &channels, int maxChannels,
                       qint64 maxSamples);

// The rate in whole hertz, as both files store it: empty below 1 Hz and where it is not a
// whole number (a time base of 20 s per division gives 2.5 Hz; 100 s per division, 0.5 Hz).
std::optional<quint64> wholeHertz(double rate);
