// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/responsecsv.h"

#include "files/csvtext.h"
#include "response/responseanalysis.h"

#include <QStringList>

#include <cmath>

namespace ResponseCsv {

namespace {

// Ten significant digits: a frequency of the grid (12.58925412 Hz) and a fitted amplitude keep
// every digit that means anything. QString::number always writes the C form, whatever the
// locale.
QString number(double value)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value + 0.0, 'g', 10); // + 0.0 turns -0 into 0
}

// The time with its offset from UTC ("2026-12-17T14:30:05+01:00"), be it local, UTC or given
// with an offset.
QString timeWithOffset(const QDateTime &at)
{
    if (!at.isValid())
        return QStringLiteral("unknown");
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

QString channelName(int channel)
{
    return QStringLiteral("CH") + QString::number(channel);
}

QStringList headLines(const Head &head)
{
    const SweepPlan::Settings &s = head.settings;
    QStringList lines = {
        QStringLiteral("Larkvane frequency response"),
        QStringLiteral("instrument: ") + CsvText::outsideInComment(head.identity),
        QStringLiteral("started: ") + timeWithOffset(head.startedAt),
        QStringLiteral("sweep: %1 Hz to %2 Hz, %3 points per decade")
            .arg(number(s.startHz), number(s.stopHz))
            .arg(s.pointsPerDecade),
        QStringLiteral("generator amplitude: %1 V").arg(number(s.amplitudeVolts)),
        QStringLiteral("input: %1 (the generator's output); output: %2 (the circuit's output)")
            .arg(channelName(s.inputChannel), channelName(s.outputChannel)),
        QStringLiteral("settling: ") +
            (s.settlingRefreshes == SweepPlan::kAutomaticSettling
                 ? QStringLiteral(
                       "automatic (until refreshes agree, as many averaged as the noise asks)")
                 : QStringLiteral("%1 refreshes").arg(s.settlingRefreshes)),
        QStringLiteral("auto-ranging: ") +
            (s.autoRange ? QStringLiteral("on") : QStringLiteral("off")),
    };
    if (!head.incomplete.isEmpty())
        lines << QStringLiteral("incomplete: ") + CsvText::outsideInComment(head.incomplete);
    lines << QStringLiteral("frequency_hz: the generator's frequency in Hz")
          << QStringLiteral("input_v_peak, output_v_peak: the amplitude of the sine fitted to "
                            "each channel, in V peak")
          << QStringLiteral("gain_db: 20 log10(output / input), in dB")
          << QStringLiteral("phase_deg: the output's phase less the input's, in degrees, "
                            "unwrapped along the sweep")
          << QStringLiteral("fit_quality: the worse channel's residual RMS / amplitude (above "
                            "%1: a poor fit)")
                 .arg(number(ResponsePoint::kPoorFit))
          << QStringLiteral("note: why a point is not to be trusted, or was not measured (its "
                            "measurement cells are empty)");
    return lines;
}

} // namespace

QByteArray write(const Head &head, const QList<ResponsePoint> &points)
{
    QString text;
    text.reserve(1024 + points.size() * 96);
    for (const QString &line : headLines(head))
        text += QStringLiteral("# ") + line + QLatin1Char('\n');
    text += QStringLiteral(
        "frequency_hz,input_v_peak,output_v_peak,gain_db,phase_deg,fit_quality,note\n");
    for (const ResponsePoint &point : points) {
        QStringList fields = {number(point.frequencyHz)};
        if (point.skipped())
            fields << QString() << QString() << QString() << QString() << QString();
        else
            fields << number(point.inputAmplitude) << number(point.outputAmplitude)
                   << number(point.gainDb) << number(point.phaseDegrees)
                   << number(point.fitQuality);
        const QString note =
            point.note.isEmpty() ? ResponseAnalysis::noteOf(point.flags) : point.note;
        fields << CsvText::outsideField(note);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace ResponseCsv
