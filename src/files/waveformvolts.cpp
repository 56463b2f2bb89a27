// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/waveformvolts.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <tuple>

namespace {

using Instrument::kAnswerPrefixSize;
using Instrument::kSamplesPerTrace;

ChannelVolts channel(const QString &name, const QByteArray &answer, double voltsPerDivision)
{
    ChannelVolts trace;
    trace.name = name;
    trace.voltsPerUnit = voltsPerDivision / Instrument::kUnitsPerDivision;
    trace.volts.reserve(kSamplesPerTrace);
    for (int index = 0; index < kSamplesPerTrace; ++index) {
        const int raw = qint8(answer.at(kAnswerPrefixSize + index));
        // The CSV's very product, in double, before it is narrowed to the file's float.
        trace.volts.push_back(float(raw * voltsPerDivision / Instrument::kUnitsPerDivision));
    }
    return trace;
}

} // namespace

WaveformVolts waveformVolts(const CycleSnapshot &cycle)
{
    const ScreenHeader &h = cycle.header;
    WaveformVolts result;
    if (const std::optional<double> seconds = readSecondsPerDivision(h.scale))
        result.sampleRate = Instrument::kSamplesPerDivision / *seconds;

    // A waveform answer of another size never reaches a snapshot; should one, there are no
    // samples to write.
    if (cycle.data1.size() != Instrument::kWaveformAnswerSize ||
        cycle.data2.size() != Instrument::kWaveformAnswerSize) {
        result.leftOut =
            QCoreApplication::translate("WaveformFiles", "The refresh holds no whole waveforms.");
        return result;
    }
    QStringList leftOut;
    for (const auto &[name, scale, answer] :
         {std::tuple{QStringLiteral("CH1"), h.ch1Scale, &cycle.data1},
          std::tuple{QStringLiteral("CH2"), h.ch2Scale, &cycle.data2}}) {
        if (const std::optional<double> volts = readVoltsPerDivision(scale))
            result.channels.push_back(channel(name, *answer, *volts));
        else
            leftOut << QCoreApplication::translate("WaveformFiles",
                                                   "%1: the scale \"%2\" does not read as volts.")
                           .arg(name, scale.left(40));
    }
    result.leftOut = leftOut.join(QLatin1Char('\n'));
    return result;
}

std::optional<quint64> wholeHertz(double rate)
{
    // Below 2^63 a double's whole numbers convert exactly; the time bases give at most 10 GHz.
    if (!std::isfinite(rate) || rate < 1 || rate > 9.2e18)
        return std::nullopt;
    const double whole = std::round(rate);
    // 50 / 2e-6 is not exactly 25e6 in binary: a whole rate is one within rounding of it.
    if (std::abs(rate - whole) > whole * 1e-9)
        return std::nullopt;
    return quint64(whole);
}

QString rateWhyNot(const QString &timeBase, std::optional<double> rate, const char *fileKind)
{
    const QString kind = QCoreApplication::translate("WaveformFiles", fileKind);
    // The time base is the instrument's text: only a short piece of it goes into the sentence.
    if (!rate)
        return QCoreApplication::translate("WaveformFiles",
                                           "%1 needs the sample rate, and the time base \"%2\" "
                                           "does not read as a time.")
            .arg(kind, timeBase.left(40));
    return QCoreApplication::translate("WaveformFiles",
                                       "%1 holds a whole number of samples a second, and the "
                                       "time base \"%2\" gives %3.")
        .arg(kind, timeBase.left(40), QString::number(*rate, 'g', 6));
}

QString channelsWhyNot(const std::vector<ChannelVolts> &channels, int maxChannels,
                       qint64 maxSamples)
{
    if (channels.empty() || channels.size() > std::size_t(maxChannels))
        return QCoreApplication::translate("WaveformFiles", "%1 channels, where 1 to %2 fit.")
            .arg(channels.size())
            .arg(maxChannels);
    const std::size_t samples = channels.front().volts.size();
    if (samples == 0 || qint64(samples) > maxSamples)
        return QCoreApplication::translate("WaveformFiles",
                                           "%1 samples a channel, where 1 to %2 fit.")
            .arg(samples)
            .arg(maxSamples);
    for (const ChannelVolts &channel : channels) {
        if (channel.volts.size() != samples)
            return QCoreApplication::translate("WaveformFiles", "Channels of %1 and of %2 samples.")
                .arg(samples)
                .arg(channel.volts.size());
    }
    return {};
}
