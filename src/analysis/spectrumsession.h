// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/mathchannel.h"
#include "analysis/spectrum.h"
#include "analysis/spectrumaverager.h"
#include "analysis/spectrumfigures.h"
#include "analysis/trace.h"
#include "instrument/cyclesnapshot.h"

#include <QString>

#include <array>
#include <optional>

namespace Analysis {

// The three traces a spectrum is shown of.
enum class SpectrumSource { Ch1, Ch2, Math };
inline constexpr int kSpectrumSourceCount = 3;
QString sourceName(SpectrumSource source); // "CH1", "CH2", "Math"

struct SpectrumChoices
{
    WindowKind window = WindowKind::Hann;
    int averaging = 1; // refreshes in the exponential average; 1: off
    std::array<bool, kSpectrumSourceCount> shown{{true, true, false}};
    MathOperation math = MathOperation::Off;
    double mathPerDivision = 0; // 0: CH1's
};

// What one trace's spectrum shows after a refresh.
struct SourceSpectrum
{
    Trace trace;                 // its values, or why there are none
    Spectrum spectrum;           // averaged as chosen; empty when not computed
    std::vector<double> maxHold; // the highest level of each bin since the last reset
    SpectrumFigures figures;
};

// The spectra of a refresh's traces, kept over refreshes: the analyser (its plan made once),
// the averages and the max hold of each trace. The averages and the max hold start again on
// reset(), on a change of the window, and when a scale or the time base changes between two
// refreshes. Pure: the Spectrum window and the benchmark drive it.
class SpectrumSession
{
public:
    SpectrumSession();

    void setChoices(const SpectrumChoices &choices);
    const SpectrumChoices &choices() const { return m_choices; }
    // The channels' offsets in divisions, where the instrument has told them; empty: unknown
    // (the values then include the channel's position). A change starts the averages afresh.
    void setChannelOffsets(std::optional<double> ch1, std::optional<double> ch2);
    void reset();

    // Takes a refresh; only the shown traces are analysed (and the math channel only while it
    // is on). False when the time base does not read: then nothing is shown, and reason()
    // says why.
    bool update(const CycleSnapshot &snapshot);
    QString reason() const { return m_reason; }
    double sampleInterval() const { return m_sampleInterval; }
    const SourceSpectrum &result(SpectrumSource source) const
    {
        return m_results[std::size_t(source)];
    }
    // Whether the last update started the averages again (a scale or the time base changed).
    bool lastUpdateReset() const { return m_lastReset; }

private:
    SpectrumChoices m_choices;
    std::optional<double> m_offsets[2];
    SpectrumAnalyzer m_analyzer;
    std::array<SpectrumAverager, kSpectrumSourceCount> m_averagers;
    std::array<SourceSpectrum, kSpectrumSourceCount> m_results;
    QString m_reason;
    double m_sampleInterval = 0;
    QString m_lastTexts; // the time base and both scales of the refresh before
    bool m_lastReset = false;
};

} // namespace Analysis
