// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumfigures.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace Analysis {
namespace {

// The fewest bins clear of every tone that make an estimate of the noise per bin.
constexpr int kNoiseEstimateBins = 16;

// A tone's power and place from the bins of its lobe.
struct Lobe
{
    double power = 0;  // the tone's mean square
    double centre = 0; // in bins
    int bins = 0;      // bins summed
};

Lobe lobeAround(const std::vector<double> &power, int centre, int halfWidth, int first,
                double noiseBandwidthBins, std::vector<char> *taken)
{
    const int last = int(power.size()) - 1;
    double sum = 0;
    double moment = 0;
    int count = 0;
    for (int k = std::max(first, centre - halfWidth); k <= std::min(last, centre + halfWidth);
         ++k) {
        if (taken) {
            if ((*taken)[std::size_t(k)])
                continue;
            (*taken)[std::size_t(k)] = 1;
        }
        sum += power[std::size_t(k)];
        moment += k * power[std::size_t(k)];
        ++count;
    }
    Lobe lobe;
    lobe.bins = count;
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
        figure.reason =
            QCoreApplication::translate("SpectrumFigures", "beyond the range of numbers");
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
        return allWithout(QCoreApplication::translate("SpectrumFigures", "no spectrum"));
    if (clipped)
        return allWithout(QCoreApplication::translate("SpectrumFigures", "clipped"));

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
        noFundamental(QCoreApplication::translate("SpectrumFigures", "no fundamental"));
        return figures;
    }
    std::vector<char> taken(power.size(), 0);
    const Lobe fundamental = lobeAround(power, peakBin, span, firstAboveDc, enbw, &taken);
    const double level = std::sqrt(fundamental.power);
    if (!(level >= resolution / std::sqrt(2.0)) || fundamental.power <= 0) {
        noFundamental(QCoreApplication::translate("SpectrumFigures", "no fundamental"));
        return figures;
    }
    // Its lobe must stand clear of the DC lobe, or the mean would count as signal.
    if (peakBin < 2 * halfWidth) {
        noFundamental(QCoreApplication::translate("SpectrumFigures",
                                                  "too few periods on screen for this window"));
        return figures;
    }
    figures.frequency = valueOrReason(spectrum.frequencyOf(fundamental.centre));
    figures.level = valueOrReason(level);

    std::vector<Lobe> harmonicLobes;
    for (int order = 2; order <= kHighestHarmonic; ++order) {
        const double centre = order * fundamental.centre;
        if (centre >= last)
            break;
        harmonicLobes.push_back(
            lobeAround(power, int(std::lround(centre)), span, firstAboveDc, enbw, &taken));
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

    // The noise a bin holds, taken off each harmonic's span: otherwise the noise in nine
    // harmonics' spans would read as distortion. It is estimated only from bins a span away
    // from every multiple of the fundamental up to Nyquist (a square's eleventh harmonic is
    // no noise), from their median (a bin of noise alone has an exponential power, whose mean
    // is its median / ln 2). With fewer than kNoiseEstimateBins such bins nothing is taken off.
    double noisePerBin = 0;
    {
        std::vector<char> nearTone = taken;
        for (int order = kHighestHarmonic + 1; order * fundamental.centre - span <= last; ++order) {
            const int centre = int(std::lround(order * fundamental.centre));
            for (int k = std::max(firstAboveDc, centre - span); k <= std::min(last, centre + span);
                 ++k)
                nearTone[std::size_t(k)] = 1;
        }
        std::vector<double> quiet;
        for (int k = firstAboveDc; k <= last; ++k) {
            if (!nearTone[std::size_t(k)])
                quiet.push_back(power[std::size_t(k)]);
        }
        if (int(quiet.size()) >= kNoiseEstimateBins) {
            auto middle = quiet.begin() + std::ptrdiff_t(quiet.size() / 2);
            std::nth_element(quiet.begin(), middle, quiet.end());
            noisePerBin = *middle / std::log(2.0) / enbw;
        }
    }

    double harmonicPower = 0;
    double noiseInSpans = 0;
    double noiseBins = 0;
    for (std::size_t i = 0; i < harmonicLobes.size(); ++i) {
        const Lobe &lobe = harmonicLobes[i];
        noiseInSpans += noisePerBin * lobe.bins;
        noiseBins += lobe.bins;
        const double tone = std::max(0.0, lobe.power - noisePerBin * lobe.bins);
        harmonicPower += tone;
        HarmonicLevel harmonic;
        harmonic.order = int(i) + 2;
        harmonic.frequency = spectrum.frequencyOf(harmonic.order * fundamental.centre);
        harmonic.dBc =
            tone > 0 ? valueOrReason(10.0 * std::log10(tone / fundamental.power))
                     : noValue(QCoreApplication::translate("SpectrumFigures", "below the noise"));
        figures.harmonics.push_back(harmonic);
    }

    if (figures.harmonics.empty()) {
        figures.harmonicsReason =
            QCoreApplication::translate("SpectrumFigures", "harmonics beyond Nyquist");
        figures.thd = noValue(figures.harmonicsReason);
        figures.sinad = noValue(figures.harmonicsReason);
        figures.enob = noValue(figures.harmonicsReason);
    } else {
        if (harmonicPower <= 0 && noiseInSpans > 0) {
            // What the noise estimate leaves open: twice the scatter of the noise summed over
            // the spans (their bins are about ENBW apart from independent).
            const double scatter = noiseInSpans * std::sqrt(enbw / noiseBins);
            figures.thd = valueOrReason(std::sqrt(2 * scatter / fundamental.power));
            figures.thd.upperBound = true;
        } else {
            figures.thd = valueOrReason(std::sqrt(harmonicPower / fundamental.power));
        }
        figures.sinad =
            valueOrReason(10.0 * std::log10(fundamental.power / (noisePower + harmonicPower)));
        if (figures.sinad.value)
            figures.enob = valueOrReason((*figures.sinad.value - 1.76) / 6.02);
        else
            figures.enob = figures.sinad;
    }
    if (freeBins == 0)
        figures.snr =
            noValue(QCoreApplication::translate("SpectrumFigures", "no bins left for the noise"));
    else
        figures.snr = valueOrReason(10.0 * std::log10(fundamental.power / noisePower));
    return figures;
}

} // namespace Analysis
