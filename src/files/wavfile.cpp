// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/wavfile.h"

#include <QCoreApplication>
#include <QtEndian>

#include <limits>

namespace WavFile {

namespace {

const char kFileName[] = QT_TRANSLATE_NOOP("WaveformFiles", "A WAV file");

constexpr quint16 kFormatIeeeFloat = 3;
constexpr quint16 kBytesPerSample = 4;
constexpr quint64 kMaxField = std::numeric_limits<quint32>::max();

std::optional<QByteArray> refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

void put16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace

std::optional<QByteArray> write(quint64 sampleRate, const std::vector<ChannelVolts> &channels,
                                QString *why)
{
    if (const QString problem = channelsWhyNot(channels, kMaxChannels, kMaxSamples);
        !problem.isEmpty())
        return refuse(why, problem);
    const std::size_t samples = channels.front().volts.size();
    const auto count = quint16(channels.size());
    const quint16 blockAlign = count * kBytesPerSample;
    // Both the rate and the bytes a second are 32-bit fields of the header.
    if (sampleRate == 0 || sampleRate > kMaxField / blockAlign)
        return refuse(why, QCoreApplication::translate("WaveformFiles",
                                                       "A WAV file of %1 channels holds 1 to %2 "
                                                       "samples a second, not %3.")
                               .arg(count)
                               .arg(kMaxField / blockAlign)
                               .arg(sampleRate));

    const quint32 dataSize = quint32(samples * blockAlign);
    QByteArray bytes;
    bytes.reserve(kHeaderSize + qsizetype(dataSize));
    bytes.append("RIFF", 4);
    put32(bytes, quint32(kHeaderSize - 8 + dataSize)); // all that follows this field
    bytes.append("WAVE", 4);

    bytes.append("fmt ", 4);
    put32(bytes, 18);
    put16(bytes, kFormatIeeeFloat);
    put16(bytes, count);
    put32(bytes, quint32(sampleRate));
    put32(bytes, quint32(sampleRate * blockAlign));
    put16(bytes, blockAlign);
    put16(bytes, kBytesPerSample * 8);
    put16(bytes, 0); // no extension

    bytes.append("fact", 4);
    put32(bytes, 4);
    put32(bytes, quint32(samples)); // sample frames, a sample of each channel

    bytes.append("data", 4);
    put32(bytes, dataSize);
    for (std::size_t i = 0; i < samples; ++i) {
        for (const ChannelVolts &channel : channels) {
            char le[4];
            qToLittleEndian(channel.volts[i], le);
            bytes.append(le, 4);
        }
    }
    // dataSize is a multiple of 4: no pad byte is needed after the chunk.
    return bytes;
}

std::optional<QByteArray> ofRefresh(const CycleSnapshot &cycle, QString *why)
{
    const WaveformVolts traces = waveformVolts(cycle);
    if (traces.channels.empty())
        return refuse(why, traces.leftOut);
    const std::optional<quint64> rate =
        traces.sampleRate ? wholeHertz(*traces.sampleRate) : std::nullopt;
    if (!rate)
        return refuse(why, rateWhyNot(cycle.header.scale, traces.sampleRate, kFileName));
    return write(*rate, traces.channels, why);
}

} // namespace WavFile
