// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumfigures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Analysis {
namespace {

// A tone's power and place from the bins of its lobe.
struct Lobe
{
    double power = 0;  // the tone's mean square
    double centre = 0; // in bins
};

Lobe lobeAround(const std::vector<double> &power, int centre, int halfWidth, int first,
                double noiseBandwidthBins, std::vector<char> *taken)
{
    const int last = int(power.size()) - 1;
    double sum = 0;
    double moment = 0;
    for (int k = std::max(first, centre - halfWidth); k <= std::min(last, centre + halfWidth);
         ++k) {
        if (taken) {
            if ((*taken)[std::size_t(k)])
                continue;
            (*taken)[std::size_t(k)] = 1;
        }
        sum += power[std::size_t(k)];
        moment += k * power[std::size_t(k)];
    }
    Lobe lobe;
    lobe.power = sum / noiseBandwidthBins;
    lobe.centre = sum > 0 ? moment / sum : centre;
    return lobe;
}

Figure valueOrReason(double value)
{
    Figure figure;
    if (std::isfinite(value))
        figure.value = value;
    else
        figure.reason = QStringLiteral("beyond the range of numbers");
    return figure;
}

Figure noValue(const QString &reason)
{
    Figure figure;
    figure.reason = reason;
    return figure;
}

} // namespace

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

SpectrumFigures spectrumFigures(const Spectrum &spectrum, bool clipped, double resolution)
{
    SpectrumFigures figures;
    figures.binWidth = spectrum.binWidth;
    figures.noiseBandwidth = spectrum.noiseBandwidthBins * spectrum.binWidth;
    const auto allWithout = [&figures](const QString &reason) {
        for (Figure *f : {&figures.dcLevel, &figures.frequency, &figures.level, &figures.thd,
                          &figures.sinad, &figures.snr, &figures.enob})
            *f = noValue(reason);
        figures.harmonicsReason = reason;
        return figures;
    };
    if (spectrum.empty())
        return allWithout(QStringLiteral("no spectrum"));
    if (clipped)
        return allWithout(QStringLiteral("clipped"));

    figures.dcLevel = valueOrReason(spectrum.dc);

    const int halfWidth = spectrum.lobeHalfWidth;
    const int span = spectrum.toneHalfWidth;
    const double enbw = spectrum.noiseBandwidthBins;
    const int last = int(spectrum.rms.size()) - 1; // the Nyquist bin
    std::vector<double> power(spectrum.rms.size());
    for (std::size_t k = 0; k < power.size(); ++k)
        power[k] = spectrum.rms[k] * spectrum.rms[k];

    // Above the DC lobe: bins 0 .. halfWidth hold the mean and its window.
    const int firstAboveDc = halfWidth + 1;
    int peakBin = -1;
    for (int k = firstAboveDc; k <= last; ++k) {
        if (peakBin < 0 || power[std::size_t(k)] > power[std::size_t(peakBin)])
            peakBin = k;
    }
    const auto noFundamental = [&](const QString &reason) {
        for (Figure *f : {&figures.frequency, &figures.level, &figures.thd, &figures.sinad,
                          &figures.snr, &figures.enob})
            *f = noValue(reason);
        figures.harmonicsReason = reason;
    };

    // The five highest peaks, each a lobe apart from the ones before.
    std::vector<int> maxima;
    for (int k = firstAboveDc; k <= last; ++k) {
        const double p = power[std::size_t(k)];
        if (p > 0 && p > power[std::size_t(k - 1)] && (k == last || p >= power[std::size_t(k + 1)]))
            maxima.push_back(k);
    }
    std::sort(maxima.begin(), maxima.end(),
              [&power](int a, int b) { return power[std::size_t(a)] > power[std::size_t(b)]; });
    std::vector<int> chosen;
    for (int k : maxima) {
        if (int(chosen.size()) == kPeakCount)
            break;
        if (std::all_of(chosen.begin(), chosen.end(),
                        [k, halfWidth](int c) { return std::abs(c - k) > halfWidth; }))
            chosen.push_back(k);
    }
    for (int k : chosen) {
        const Lobe lobe = lobeAround(power, k, span, firstAboveDc, enbw, nullptr);
        figures.peaks.push_back({spectrum.frequencyOf(lobe.centre), std::sqrt(lobe.power)});
    }

    if (peakBin < 0) {
        noFundamental(QStringLiteral("no fundamental"));
        return figures;
    }
    std::vector<char> taken(power.size(), 0);
    const Lobe fundamental = lobeAround(power, peakBin, span, firstAboveDc, enbw, &taken);
    const double level = std::sqrt(fundamental.power);
    if (!(level >= resolution / std::sqrt(2.0)) || fundamental.power <= 0) {
        noFundamental(QStringLiteral("no fundamental"));
        return figures;
    }
    // Its lobe must stand clear of the DC lobe, or the mean would count as signal.
    if (peakBin < 2 * halfWidth) {
        noFundamental(QStringLiteral("too few periods on screen for this window"));
        return figures;
    }
    figures.frequency = valueOrReason(spectrum.frequencyOf(fundamental.centre));
    figures.level = valueOrReason(level);

    double harmonicPower = 0;
    for (int order = 2; order <= kHighestHarmonic; ++order) {
        const double centre = order * fundamental.centre;
        if (centre >= last)
            break;
        const Lobe lobe =
            lobeAround(power, int(std::lround(centre)), span, firstAboveDc, enbw, &taken);
        harmonicPower += lobe.power;
        HarmonicLevel harmonic;
        harmonic.order = order;
        harmonic.frequency = spectrum.frequencyOf(centre);
        harmonic.dBc = lobe.power > 0
                           ? valueOrReason(10.0 * std::log10(lobe.power / fundamental.power))
                           : noValue(QStringLiteral("no power at this harmonic"));
        figures.harmonics.push_back(harmonic);
    }

    // The noise: every bin above the DC lobe in no tone's lobe, scaled up to the whole band.
    double freePower = 0;
    int freeBins = 0;
    for (int k = firstAboveDc; k <= last; ++k) {
        if (!taken[std::size_t(k)]) {
            freePower += power[std::size_t(k)];
            ++freeBins;
        }
    }
    const int bandBins = last - firstAboveDc + 1;
    const double noisePower =
        freeBins > 0 ? freePower / enbw * double(bandBins) / double(freeBins) : 0.0;

    if (figures.harmonics.empty()) {
        figures.harmonicsReason = QStringLiteral("harmonics beyond Nyquist");
        figures.thd = noValue(figures.harmonicsReason);
        figures.sinad = noValue(figures.harmonicsReason);
        figures.enob = noValue(figures.harmonicsReason);
    } else {
        figures.thd = valueOrReason(std::sqrt(harmonicPower / fundamental.power));
        figures.sinad =
            valueOrReason(10.0 * std::log10(fundamental.power / (noisePower + harmonicPower)));
        if (figures.sinad.value)
            figures.enob = valueOrReason((*figures.sinad.value - 1.76) / 6.02);
        else
            figures.enob = figures.sinad;
    }
    if (freeBins == 0)
        figures.snr = noValue(QStringLiteral("no bins left for the noise"));
    else
        figures.snr = valueOrReason(10.0 * std::log10(fundamental.power / noisePower));
    return figures;
}

} // namespace Analysis
