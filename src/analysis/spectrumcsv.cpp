// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumcsv.h"

#include "files/csvtext.h"

#include <algorithm>
#include <cmath>

using namespace Analysis;

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 9);
}

QString columnName(SpectrumSource source, bool db, const QString &unit)
{
    const QString prefix = source == SpectrumSource::Ch1   ? QStringLiteral("ch1")
                           : source == SpectrumSource::Ch2 ? QStringLiteral("ch2")
                                                           : QStringLiteral("math");
    const bool squared = unit != QLatin1String("V");
    if (db)
        return prefix + (squared ? QStringLiteral("_dbv2") : QStringLiteral("_dbv"));
    return prefix + (squared ? QStringLiteral("_v2_rms") : QStringLiteral("_v_rms"));
}

} // namespace

QByteArray spectrumCsv(const SpectrumSession &session, const QString &identity,
                       SpectrumTableModel::LevelUnit unit)
{
    const bool db = unit == SpectrumTableModel::LevelUnit::DbRms;
    const SpectrumChoices &choices = session.choices();
    QString text;
    text += QStringLiteral("# Larkvane spectrum\n");
    text +=
        QStringLiteral("# instrument: ") + CsvText::outsideInComment(identity) + QLatin1Char('\n');
    std::vector<SpectrumSource> shown;
    std::size_t bins = 0;
    double binWidth = 0;
    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        if (!choices.shown[std::size_t(s)])
            continue;
        shown.push_back(SpectrumSource(s));
        const Spectrum &spectrum = session.result(SpectrumSource(s)).spectrum;
        if (!spectrum.empty()) {
            bins = std::max(bins, spectrum.rms.size());
            binWidth = spectrum.binWidth;
        }
    }
    text +=
        QStringLiteral("# window: ") + windowName(choices.window) +
        QStringLiteral("; bin width: ") + number(binWidth) + QStringLiteral(" Hz; averaging: ") +
        (choices.averaging > 1 ? QString::number(choices.averaging) + QStringLiteral(" refreshes")
                               : QStringLiteral("off")) +
        QLatin1Char('\n');
    text += db ? QStringLiteral("# levels: dB of the RMS level per bin against 1 V (1 V² for a "
                                "product); an empty cell: no spectrum for that trace\n")
               : QStringLiteral("# levels: RMS level per bin in V (V² for a product); an empty "
                                "cell: no spectrum for that trace\n");
    if (choices.shown[std::size_t(SpectrumSource::Math)])
        text += QStringLiteral("# math: ") + mathName(choices.math) + QLatin1Char('\n');
    text += QStringLiteral("frequency_hz");
    for (SpectrumSource s : shown)
        text += QLatin1Char(',') + columnName(s, db, session.result(s).trace.unit);
    text += QLatin1Char('\n');
    for (std::size_t k = 0; k < bins; ++k) {
        text += number(double(k) * binWidth);
        for (SpectrumSource s : shown) {
            text += QLatin1Char(',');
            const Spectrum &spectrum = session.result(s).spectrum;
            if (k >= spectrum.rms.size())
                continue;
            const double rms = spectrum.rms[k];
            if (!db)
                text += number(rms);
            else if (rms > 0)
                text += number(20 * std::log10(rms));
        }
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}
