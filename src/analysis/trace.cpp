// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/trace.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"

#include <QCoreApplication>

#include <cmath>

namespace Analysis {

namespace {
// Why a channel has no trace when its scale is not a number of volts; %1 is the scale's text.
const char *const kUnreadableScale =
    QT_TRANSLATE_NOOP("Analysis", "scale \"%1\" does not read as volts per division");
} // namespace

// Turns a channel's raw answer into volts and a refusal into readable text. channelTrace() checks
// the answer's length, the display state and the scale in that order, and returns at the first
// failure with `reason` set and `values` empty, which Trace::valid() reads as no trace. Reasons
// are stored as untranslated source text, and reasonDisplayText() later matches and translates
// that text, so the literals must stay the same on both sides.
Trace channelTrace(const QByteArray &waveformAnswer, const QString &displayText,
                   const QString &scaleText, std::optional<double> offsetDivisions)
{
    Trace trace;
    trace.unit = QStringLiteral("V");
    // The loop below reads its samples without a bounds check, so an answer of any other length
    // has to be turned away here.
    if (waveformAnswer.size() != Instrument::kWaveformAnswerSize) {
        trace.reason = QString::fromLatin1(QT_TRANSLATE_NOOP("Analysis", "no waveform"));
        return trace;
    }
    if (displayText != QLatin1String("ON")) {
        trace.reason = QString::fromLatin1(QT_TRANSLATE_NOOP("Analysis", "channel off"));
        return trace;
    }
    const std::optional<double> perDivision = readVoltsPerDivision(scaleText);
    if (!perDivision) {
        trace.reason = QString::fromLatin1(kUnreadableScale).arg(scaleText.left(40));
        return trace;
    }
    // An offset that is NaN or infinite counts as unknown, otherwise it would spread into every
    // value. An offset of 2 divisions at 0.5 V per division takes off 1 V.
    const bool offsetKnown = offsetDivisions.has_value() && std::isfinite(*offsetDivisions);
    const double offset = offsetKnown ? *offsetDivisions * *perDivision : 0.0;
    trace.perDivision = *perDivision;
    // At 0.5 V per division and 25 units per division one raw step is 0.02 V, so a raw 50 is 1 V
    // before the offset comes off.
    trace.resolution = *perDivision / Instrument::kUnitsPerDivision;
    trace.positionIncluded = !offsetKnown;
    trace.values.resize(Instrument::kSamplesPerTrace);
    const char *samples = waveformAnswer.constData() + Instrument::kAnswerPrefixSize;
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
        // Whether plain char is signed depends on the platform; the cast makes the byte 0xCE read
        // as -50 everywhere, not as 206.
        const int raw = static_cast<signed char>(samples[i]);
        // Judged on the raw sample, before the offset moves it. A sample exactly at a limit
        // counts, since the real voltage may lie beyond it.
        if (raw <= Instrument::kSampleMin || raw >= Instrument::kSampleMax)
            trace.clipped = true;
        trace.values[std::size_t(i)] = raw * trace.resolution - offset;
    }
    return trace;
}

QString reasonDisplayText(const QString &reason)
{
    // "CH1: channel off": the channel's name stays, the rest is translated.
    for (const QLatin1String prefix : {QLatin1String("CH1: "), QLatin1String("CH2: ")}) {
        if (reason.startsWith(prefix))
            return prefix + reasonDisplayText(reason.mid(prefix.size()));
    }
    // The scale's text, as the instrument wrote it, goes into the translated sentence.
    const QString unreadableScale = QString::fromLatin1(kUnreadableScale);
    const qsizetype at = unreadableScale.indexOf(QLatin1String("%1"));
    const QString before = unreadableScale.left(at);
    const QString after = unreadableScale.mid(at + 2);
    // The length test keeps the two fixed parts from overlapping in a short text, which would make
    // the length passed to mid() negative.
    if (reason.size() >= before.size() + after.size() && reason.startsWith(before) &&
        reason.endsWith(after))
        return QCoreApplication::translate("Analysis", kUnreadableScale)
            .arg(reason.mid(before.size(), reason.size() - before.size() - after.size()));
    // translate() returns its source text when it finds no translation, so an untranslated reason
    // still shows.
    return QCoreApplication::translate("Analysis", reason.toUtf8().constData());
}

} // namespace Analysis
