// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumsession.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"

#include <QCoreApplication>

namespace Analysis {

QString sourceName(SpectrumSource source)
{
    switch (source) {
    case SpectrumSource::Ch1:
        return QStringLiteral("CH1");
    case SpectrumSource::Ch2:
        return QStringLiteral("CH2");
    case SpectrumSource::Math:
        // Shown only (the CSV's columns name it "math"): in the user's language.
        return QCoreApplication::translate("SpectrumSession", "Math");
    }
    return {};
}

SpectrumSession::SpectrumSession() : m_analyzer(Instrument::kSamplesPerTrace) {}

void SpectrumSession::setChoices(const SpectrumChoices &choices)
{
    // Averages made with another window, math operation or math scale cannot be mixed with new
    // ones. A new averaging count or another choice of shown traces does not restart them here.
    const bool restart = choices.window != m_choices.window || choices.math != m_choices.math ||
                         choices.mathPerDivision != m_choices.mathPerDivision;
    m_choices = choices;
    for (SpectrumAverager &averager : m_averagers)
        averager.setCount(choices.averaging);
    if (restart)
        reset();
}

void SpectrumSession::setChannelOffsets(std::optional<double> ch1, std::optional<double> ch2)
{
    // Comparing the optionals counts a step from unknown to known as a change too, since the
    // values then shift by the channel's position.
    if (ch1 != m_offsets[0] || ch2 != m_offsets[1])
        reset();
    m_offsets[0] = ch1;
    m_offsets[1] = ch2;
}

void SpectrumSession::reset()
{
    for (SpectrumAverager &averager : m_averagers)
        averager.reset();
}

bool SpectrumSession::update(const CycleSnapshot &snapshot)
{
    const ScreenHeader &h = snapshot.header;
    // The line feeds keep the three texts apart, so characters moving from one field to the next
    // cannot look like no change.
    const QString texts = h.scale + QLatin1Char('\n') + h.ch1Scale + QLatin1Char('\n') + h.ch2Scale;
    // The text is null before the first refresh, which therefore does not count as a reset;
    // afterwards it holds at least the two line feeds.
    m_lastReset = !m_lastTexts.isNull() && texts != m_lastTexts;
    if (m_lastReset)
        reset();
    m_lastTexts = texts;

    // Starting from empty results means that a hidden or invalid trace, or a failed update, leaves
    // no spectrum of the refresh before.
    m_results = {};
    const std::optional<double> perDivision = readSecondsPerDivision(h.scale);
    if (!perDivision) {
        m_reason = QCoreApplication::translate("SpectrumSession",
                                               "The time base \"%1\" does not read as seconds per "
                                               "division, so the frequencies are unknown.")
                       .arg(h.scale.left(40));
        m_sampleInterval = 0;
        return false;
    }
    m_reason.clear();
    // Time per division over samples per division gives the seconds between two samples, which
    // sets the frequency axis.
    m_sampleInterval = *perDivision / Instrument::kSamplesPerDivision;

    SourceSpectrum &ch1 = m_results[std::size_t(SpectrumSource::Ch1)];
    SourceSpectrum &ch2 = m_results[std::size_t(SpectrumSource::Ch2)];
    SourceSpectrum &math = m_results[std::size_t(SpectrumSource::Math)];
    ch1.trace = channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale, m_offsets[0]);
    ch2.trace = channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale, m_offsets[1]);
    // The math trace is made from both channel traces, so those are built even when their own
    // spectra are hidden.
    math.trace = mathTrace(m_choices.math, ch1.trace, ch2.trace, m_choices.mathPerDivision);

    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        SourceSpectrum &r = m_results[std::size_t(s)];
        // A skipped source does not feed its averager, whose state stays as it was until the
        // source is analysed again or a reset comes.
        if (!m_choices.shown[std::size_t(s)] || !r.trace.valid())
            continue;
        SpectrumAverager &averager = m_averagers[std::size_t(s)];
        r.spectrum =
            averager.add(m_analyzer.analyse(r.trace.values, m_sampleInterval, m_choices.window));
        r.maxHold = averager.maxHold();
        // The figures are taken from the averaged spectrum, not from the single refresh; clipping
        // and resolution are those of the current trace.
        r.figures = spectrumFigures(r.spectrum, r.trace.clipped, r.trace.resolution);
    }
    return true;
}

} // namespace Analysis
