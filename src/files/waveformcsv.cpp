// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/waveformcsv.h"

#include "files/csvtext.h"
#include "identity/appidentity.h"
#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"

#include <QStringList>

#include <optional>

namespace {

using Instrument::kCentreSample;
using Instrument::kSamplesPerDivision;
using Instrument::kUnitsPerDivision;
constexpr int kPrefixSize = Instrument::kAnswerPrefixSize;
constexpr int kSamples = Instrument::kSamplesPerTrace;

// Twelve significant digits: exact for every division value, and enough to hide the last-bit
// noise of a product such as 0.02 * 0.0005. QString::number always writes the C form.
QString number(double value)
{
    return QString::number(value + 0.0, 'g', 12); // + 0.0 turns -0 into 0
}

// One RFC 4180 field: quoted, with inner quotes doubled, when it holds a comma, a quote or
// a line break.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A text from the instrument inside a comment line: in quotes, control characters replaced,
// and guarded so that no spreadsheet can take a piece of it for a formula.
QString quoted(const QString &text)
{
    return CsvText::outsideInComment(text);
}

qint8 sampleAt(const QByteArray &answer, int index)
{
    return qint8(answer.at(kPrefixSize + index));
}

enum class OffNote { Columns, None };

QString channelLine(const QString &name, const QString &display, const QString &scale,
                    const QString &coupling, OffNote offNote = OffNote::Columns)
{
    QString line = name + QStringLiteral(": display ") + quoted(display);
    if (offNote == OffNote::Columns && display != QLatin1StringView("ON"))
        line += QStringLiteral(" (off: no trace on the screen; its columns hold the samples "
                               "the instrument sent)");
    return line + QStringLiteral(", scale ") + quoted(scale) +
           QStringLiteral(" per division, coupling ") + quoted(coupling);
}

QStringList channelColumnLines(const QString &name, const QString &column, const QString &scale,
                               std::optional<double> voltsPerDivision)
{
    const QString volts =
        voltsPerDivision
            ? QStringLiteral("%1_div * %2 V (scale %3), volts from the centre line with the "
                             "channel's offset not taken out")
                  .arg(column, number(*voltsPerDivision), quoted(scale))
            : QStringLiteral("empty: the scale %1 does not read as volts").arg(quoted(scale));
    return {
        QStringLiteral("%1_raw: the %2 sample as the instrument sent it, -128 to 127")
            .arg(column, name),
        QStringLiteral("%1_div: %1_raw / %2, divisions above the screen's centre line (a "
                       "division is %2 sample units, %3 pixels on the screen image)")
            .arg(column)
            .arg(kUnitsPerDivision)
            .arg(kUnitsPerDivision * Instrument::kPixelsPerUnit),
        column + QStringLiteral("_V: ") + volts,
    };
}

// The time between two rows: the time base over the samples of a division ("4 us" at 200 us
// per division), with the SI prefix that leaves at most three digits before the point.
QString sampleIntervalLine(const QString &timebase, std::optional<double> secondsPerDivision)
{
    if (!secondsPerDivision || *secondsPerDivision <= 0)
        return QStringLiteral("sample interval: unknown, the time base %1 does not read as a time")
            .arg(quoted(timebase));
    const double seconds = *secondsPerDivision / kSamplesPerDivision;
    static const struct
    {
        double factor;
        const char *symbol;
    } prefixes[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "us"}, {1e-9, "ns"}, {1e-12, "ps"}};
    for (const auto &prefix : prefixes) {
        if (seconds >= prefix.factor * (1 - 1e-9) || prefix.factor == 1e-12)
            return QStringLiteral("sample interval: %1 %2, the time between two rows (time base "
                                  "/ %3)")
                .arg(QString::number(seconds / prefix.factor, 'g', 6),
                     QString::fromLatin1(prefix.symbol))
                .arg(kSamplesPerDivision);
    }
    return {};
}

// The time with its offset from UTC ("2026-12-17T14:30:05+01:00"), be it local, UTC or
// given with an offset.
QString timeWithOffset(const QDateTime &at)
{
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

QString instrumentLine(const QString &identity)
{
    return QStringLiteral("instrument: ") + quoted(identity);
}

QString timeBaseLine(const ScreenHeader &h)
{
    return QStringLiteral("time base: ") + quoted(h.scale) + QStringLiteral(" per division");
}

} // namespace

QString waveformCaption(const CycleSnapshot &cycle, const QString &identity, const QDateTime &at)
{
    const ScreenHeader &h = cycle.header;
    return QStringList{
        instrumentLine(identity),
        timeWithOffset(at),
        timeBaseLine(h),
        channelLine(QStringLiteral("CH1"), h.ch1Disp, h.ch1Scale, h.ch1Coupling, OffNote::None),
        channelLine(QStringLiteral("CH2"), h.ch2Disp, h.ch2Scale, h.ch2Coupling, OffNote::None),
    }
        .join(QStringLiteral("; "));
}

QByteArray waveformCsv(const CycleSnapshot &cycle, const QString &identity,
                       const QDateTime &savedAt)
{
    return waveformCsv(cycle, identity, savedAt, {});
}

QByteArray waveformCsv(const CycleSnapshot &cycle, const QString &identity,
                       const QDateTime &savedAt, const std::vector<ExtraCsvColumn> &extra,
                       const QDateTime &pastRefreshAt)
{
    const ScreenHeader &h = cycle.header;
    const std::optional<double> secondsPerDivision = readSecondsPerDivision(h.scale);
    const std::optional<double> ch1Volts = readVoltsPerDivision(h.ch1Scale);
    const std::optional<double> ch2Volts = readVoltsPerDivision(h.ch2Scale);

    QStringList comments = {
        QString(AppIdentity::kApplicationName) + QLatin1Char(' ') +
            AppIdentity::kApplicationVersion + QStringLiteral(" waveform export"),
        instrumentLine(identity),
        QStringLiteral("saved: ") + timeWithOffset(savedAt),
        QStringLiteral("run status: ") + quoted(h.runStatus),
        timeBaseLine(h),
        // The instrument's own figure for its acquisition, not the spacing of the rows below.
        QStringLiteral("instrument sample rate: ") + quoted(h.rate) +
            QStringLiteral(" as the instrument reports it"),
        sampleIntervalLine(h.scale, secondsPerDivision),
        QStringLiteral("horizontal offset: ") + QString::number(double(cycle.hoffset), 'g', 6) +
            QStringLiteral(" divisions"),
        channelLine(QStringLiteral("CH1"), h.ch1Disp, h.ch1Scale, h.ch1Coupling),
        channelLine(QStringLiteral("CH2"), h.ch2Disp, h.ch2Scale, h.ch2Coupling),
        QStringLiteral("trigger: source ") + quoted(h.triggerChannel) +
            QStringLiteral(", coupling ") + quoted(h.triggerCoupling) + QStringLiteral(", edge ") +
            quoted(h.triggerEdge) + QStringLiteral(", level ") + quoted(h.triggerLevel),
        QStringLiteral("index: the sample's place on the screen, 0 (left edge) to 599 "
                       "(right edge)"),
        QStringLiteral("time_div: (index - %1) / %2, time from the screen's centre in "
                       "divisions (%2 samples per division)")
            .arg(kCentreSample)
            .arg(kSamplesPerDivision),
        QStringLiteral("time_s: ") +
            (secondsPerDivision ? QStringLiteral("time_div * %1 s (time base %2)")
                                      .arg(number(*secondsPerDivision), quoted(h.scale))
                                : QStringLiteral("empty: the time base %1 does not read as a time")
                                      .arg(quoted(h.scale))),
    };
    if (pastRefreshAt.isValid())
        comments.insert(3, QStringLiteral("refresh: ") +
                               pastRefreshAt.toOffsetFromUtc(pastRefreshAt.offsetFromUtc())
                                   .toString(Qt::ISODateWithMs) +
                               QStringLiteral(", a refresh from before, not live"));
    comments +=
        channelColumnLines(QStringLiteral("CH1"), QStringLiteral("ch1"), h.ch1Scale, ch1Volts);
    comments +=
        channelColumnLines(QStringLiteral("CH2"), QStringLiteral("ch2"), h.ch2Scale, ch2Volts);
    for (const ExtraCsvColumn &column : extra)
        comments << column.name + QStringLiteral(": ") + column.comment;

    QString text;
    text.reserve(kSamples * 64 + 4096);
    for (const QString &comment : comments)
        text += QStringLiteral("# ") + comment + QLatin1Char('\n');

    const QStringList columns = {
        QStringLiteral("index"),   QStringLiteral("time_div"), QStringLiteral("time_s"),
        QStringLiteral("ch1_raw"), QStringLiteral("ch1_div"),  QStringLiteral("ch1_V"),
        QStringLiteral("ch2_raw"), QStringLiteral("ch2_div"),  QStringLiteral("ch2_V"),
    };
    QStringList fields;
    for (const QString &column : columns)
        fields << csvField(column);
    for (const ExtraCsvColumn &column : extra)
        fields << csvField(column.name);
    text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');

    // A waveform answer of another size never reaches a snapshot; should one, its rows hold
    // only what can be computed without it.
    const bool samplesPresent = cycle.data1.size() == Instrument::kWaveformAnswerSize &&
                                cycle.data2.size() == Instrument::kWaveformAnswerSize;
    const auto optionalNumber = [](std::optional<double> value) {
        return value ? number(*value) : QString();
    };
    for (int index = 0; index < kSamples; ++index) {
        const int fromCentre = index - kCentreSample;
        fields = {
            QString::number(index),
            number(double(fromCentre) / kSamplesPerDivision),
            optionalNumber(
                secondsPerDivision
                    ? std::optional<double>(fromCentre * *secondsPerDivision / kSamplesPerDivision)
                    : std::nullopt),
        };
        for (const auto &[answer, volts] :
             {std::pair{&cycle.data1, ch1Volts}, std::pair{&cycle.data2, ch2Volts}}) {
            if (!samplesPresent) {
                fields << QString() << QString() << QString();
                continue;
            }
            const int raw = sampleAt(*answer, index);
            fields << QString::number(raw) << number(double(raw) / kUnitsPerDivision)
                   << optionalNumber(volts ? std::optional<double>(raw * *volts / kUnitsPerDivision)
                                           : std::nullopt);
        }
        for (const ExtraCsvColumn &column : extra)
            fields << (std::size_t(index) < column.values.size()
                           ? optionalNumber(column.values[std::size_t(index)])
                           : QString());
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}
