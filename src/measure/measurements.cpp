// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measure/measurements.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"
#include "measure/engineeringnotation.h"
#include "measure/levelcrossings.h"
#include "measure/statelevels.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Measure {
namespace {

using Instrument::kSampleMax;
using Instrument::kSampleMin;
using Instrument::kSamplesPerDivision;
using Instrument::kSamplesPerTrace;
using Instrument::kUnitsPerDivision;

// The hysteresis band about the mid reference level is 10 % of the amplitude, but never
// narrower than the instrument's noise: with half a band above that noise, a sample of a
// rising trace can no longer fall below the band once a sample lay above it.
constexpr double kHysteresisFraction = 0.10;
constexpr double kMinimumHalfBand = Instrument::kSampleNoiseUnits + 0.5;
// Below four half bands of amplitude the band would take most of the swing: such a trace is a
// level with noise on it, and its "crossings" would be the noise's.
constexpr double kMinimumTimedAmplitude = 4 * kMinimumHalfBand;

// Why a value is empty, in the user's language: the reasons are only shown, never written.
QString reasonText(const char *text)
{
    return QCoreApplication::translate("Measure", text);
}

// Fills in one value, or leaves it empty where it is not a finite number.
void setValue(Measurement &m, double value, Unit unit, bool upperBound = false)
{
    m.unit = unit;
    if (!std::isfinite(value)) {
        m.value.reset();
        m.upperBound = false;
        m.reason = reasonText(QT_TRANSLATE_NOOP("Measure", "beyond the range of numbers"));
        return;
    }
    m.value = value == 0 ? 0.0 : value; // never "-0"
    m.upperBound = upperBound;
    m.reason.clear();
}

void setEmpty(Measurement &m, Unit unit, const QString &reason)
{
    m.unit = unit;
    m.value.reset();
    m.upperBound = false;
    m.reason = reason;
}

Measurement &at(ChannelMeasurements &c, Quantity q)
{
    return c.values[std::size_t(q)];
}

bool isVertical(Quantity q)
{
    return factsOf(q).dimension == Dimension::Level;
}

bool survivesClipping(Quantity q)
{
    return factsOf(q).survivesClipping;
}

// The unit of each quantity on a given basis.
Unit unitOf(Quantity q, Unit levelUnit, bool seconds)
{
    switch (factsOf(q).dimension) {
    case Dimension::Level:
        return levelUnit;
    case Dimension::Frequency:
        return seconds ? Unit::Hertz : Unit::PerSample;
    case Dimension::Ratio:
        return Unit::Percent;
    case Dimension::Time:
        break;
    }
    return seconds ? Unit::Second : Unit::Sample;
}

// The mean of the edge durations of every complete edge of one direction, in samples; an
// edge shorter than one sample interval counts as one and makes the mean an upper bound.
struct EdgeMean
{
    int edges = 0;
    double samples = 0;
    bool upperBound = false;
};

EdgeMean edgeMean(const signed char *s, const std::vector<Crossing> &crossings, bool rising,
                  double low, double high)
{
    EdgeMean result;
    double sum = 0;
    for (int i = 0; i < int(crossings.size()); ++i) {
        if (crossings[std::size_t(i)].rising != rising)
            continue;
        const double duration = rising ? edgeDuration(s, kSamplesPerTrace, crossings, i, low, high)
                                       : edgeDuration(s, kSamplesPerTrace, crossings, i, high, low);
        if (duration < 0)
            continue;
        ++result.edges;
        if (duration < 1) {
            sum += 1;
            result.upperBound = true;
        } else {
            sum += duration;
        }
    }
    if (result.edges > 0)
        result.samples = sum / result.edges;
    return result;
}

// The aberration of the high states above the top (rising) or of the low states below the
// base (falling), in raw units beyond `level`. A state runs from an edge (or the screen's left
// end) to the next edge (or the screen's right end); a trace without edges is one state. Each
// state's second half, where it has settled, shows how far the noise alone reaches (never less
// than the instrument's own noise); the extreme of its first quarter, right after the
// transition, counts as an aberration only where it goes beyond that reach, and then by its
// whole distance from the level. So noise never reads as overshoot, and a real overshoot is
// not cut down by the noise either. The mean over the states; none when no state of that kind
// is long enough to tell.
std::optional<double> aberrationAfter(const signed char *s, const std::vector<Crossing> &crossings,
                                      bool rising, int level)
{
    // Seen from the level outwards: for the low states the samples are negated.
    const int sign = rising ? 1 : -1;
    struct State
    {
        int first;
        int last;
    };
    std::vector<State> states;
    const auto add = [&states](int first, int last) {
        first = std::max(first, 0);
        last = std::min(last, kSamplesPerTrace - 1);
        if ((last - first + 1) / 4 >= 1)
            states.push_back({first, last});
    };
    if (crossings.empty()) {
        add(0, kSamplesPerTrace - 1);
    } else {
        // Before the first edge the trace is in the state that edge leaves.
        if (crossings.front().rising != rising)
            add(0, int(std::floor(crossings.front().at)));
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            if (crossings[i].rising != rising)
                continue;
            const int last = i + 1 < crossings.size() ? int(std::floor(crossings[i + 1].at))
                                                      : kSamplesPerTrace - 1;
            add(int(std::floor(crossings[i].at)) + 1, last);
        }
    }
    if (states.empty())
        return std::nullopt;

    int noiseReach = sign * level + Instrument::kSampleNoiseUnits;
    for (const State &state : states) {
        for (int k = state.first + (state.last - state.first + 1) / 2; k <= state.last; ++k)
            noiseReach = std::max(noiseReach, sign * s[k]);
    }
    double sum = 0;
    for (const State &state : states) {
        const int quarter = (state.last - state.first + 1) / 4;
        int peak = sign * s[state.first];
        for (int k = state.first; k < state.first + quarter; ++k)
            peak = std::max(peak, sign * s[k]);
        if (peak > noiseReach)
            sum += peak - sign * level;
    }
    return sum / double(states.size());
}

// Every value of a trace on a basis: empty, with the same reason.
ChannelMeasurements noValues(bool displayed, Unit levelUnit, bool seconds, const QString &reason)
{
    ChannelMeasurements result;
    result.displayed = displayed;
    for (int q = 0; q < kQuantityCount; ++q)
        setEmpty(result.values[std::size_t(q)], unitOf(Quantity(q), levelUnit, seconds), reason);
    return result;
}

// The measurements of 600 samples in raw units (25 a division). `perDivision`: the value of a
// division in `levelUnit`; without it the levels are in divisions.
ChannelMeasurements measureSamples(const signed char *s, bool displayed,
                                   std::optional<double> perDivision, Unit levelUnit,
                                   std::optional<double> secondsPerDivision, bool sourceClipped)
{
    ChannelMeasurements result;
    result.displayed = displayed;
    const bool volts = perDivision.has_value();
    const std::optional<double> &voltsPerDivision = perDivision;
    const bool seconds = secondsPerDivision.has_value();
    auto unit = [&](Quantity q) { return unitOf(q, volts ? levelUnit : Unit::Division, seconds); };
    auto emptyAll = [&](const QString &reason) {
        for (int q = 0; q < kQuantityCount; ++q)
            setEmpty(result.values[std::size_t(q)], unit(Quantity(q)), reason);
    };

    // Sums in integers: exact, so a constant trace has an AC RMS of exactly 0.
    qint64 sum = 0;
    qint64 sumOfSquares = 0;
    int lowest = kSampleMax;
    int highest = kSampleMin;
    for (int i = 0; i < kSamplesPerTrace; ++i) {
        const int v = s[i];
        sum += v;
        sumOfSquares += v * v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    result.clipped = sourceClipped || lowest <= kSampleMin || highest >= kSampleMax;

    if (!result.displayed) {
        emptyAll(reasonText(QT_TRANSLATE_NOOP("Measure", "channel off")));
        return result;
    }

    // Raw units and samples to the values' units.
    const double perUnit = (volts ? *voltsPerDivision : 1.0) / kUnitsPerDivision;
    const double perSample = seconds ? *secondsPerDivision / kSamplesPerDivision : 1.0;
    auto setVertical = [&](Quantity q, double units) {
        setValue(at(result, q), units * perUnit, unit(q));
    };
    auto setHorizontal = [&](Quantity q, double samples, bool upperBound = false) {
        setValue(at(result, q), samples * perSample, unit(q), upperBound);
    };
    auto setPercent = [&](Quantity q, double percent) {
        setValue(at(result, q), percent, unit(q));
    };
    auto setReason = [&](Quantity q, const QString &reason) {
        setEmpty(at(result, q), unit(q), reason);
    };

    const double n = kSamplesPerTrace;
    setVertical(Quantity::Max, highest);
    setVertical(Quantity::Min, lowest);
    setVertical(Quantity::PeakToPeak, highest - lowest);
    setVertical(Quantity::Mean, double(sum) / n);
    setVertical(Quantity::Rms, std::sqrt(double(sumOfSquares) / n));
    const double spread = std::max<qint64>(0, kSamplesPerTrace * sumOfSquares - sum * sum);
    setVertical(Quantity::AcRms, std::sqrt(spread) / n);

    const StateLevels levels = histogramStateLevels(s, kSamplesPerTrace);
    const int amplitude = levels.top - levels.base;
    setVertical(Quantity::Top, levels.top);
    setVertical(Quantity::Base, levels.base);
    setVertical(Quantity::Amplitude, amplitude);

    // Timing.
    const Quantity timing[] = {
        Quantity::Frequency, Quantity::Period,   Quantity::PositiveWidth, Quantity::NegativeWidth,
        Quantity::DutyCycle, Quantity::RiseTime, Quantity::FallTime};
    // Overshoot of the high states above the top, preshoot of the low states below the base,
    // in percent of the amplitude.
    const auto setAberrations = [&](const std::vector<Crossing> &crossings) {
        for (const auto &[q, rising] :
             {std::pair{Quantity::Overshoot, true}, std::pair{Quantity::Preshoot, false}}) {
            const int level = rising ? levels.top : levels.base;
            if (amplitude == 0)
                setReason(q, reasonText(QT_TRANSLATE_NOOP("Measure", "amplitude is zero")));
            else if (const std::optional<double> units =
                         aberrationAfter(s, crossings, rising, level))
                setPercent(q, 100.0 * *units / amplitude);
            else
                setReason(q,
                          reasonText(QT_TRANSLATE_NOOP("Measure", "no complete pulse on screen")));
        }
    };
    if (amplitude < kMinimumTimedAmplitude) {
        const QString reason =
            amplitude == 0 ? reasonText(QT_TRANSLATE_NOOP("Measure", "amplitude is zero"))
                           : reasonText(QT_TRANSLATE_NOOP("Measure", "signal too small to time"));
        for (Quantity q : timing)
            setReason(q, reason);
        setAberrations({});
    } else {
        const double mid = levels.base + 0.5 * amplitude;
        const double halfBand = std::max(kHysteresisFraction / 2 * amplitude, kMinimumHalfBand);
        const std::vector<Crossing> crossings = levelCrossings(s, kSamplesPerTrace, mid, halfBand);

        int rising = 0;
        double firstRising = 0;
        double lastRising = 0;
        double positiveSum = 0;
        double negativeSum = 0;
        int positiveCount = 0;
        int negativeCount = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const Crossing &c = crossings[i];
            if (c.rising) {
                if (rising == 0)
                    firstRising = c.at;
                lastRising = c.at;
                ++rising;
            }
            if (i + 1 < crossings.size()) {
                const double width = crossings[i + 1].at - c.at;
                if (c.rising) {
                    positiveSum += width;
                    ++positiveCount;
                } else {
                    negativeSum += width;
                    ++negativeCount;
                }
            }
        }

        const QString fewPeriods =
            reasonText(QT_TRANSLATE_NOOP("Measure", "fewer than two periods on screen"));
        const QString noPulse =
            reasonText(QT_TRANSLATE_NOOP("Measure", "no complete pulse on screen"));
        std::optional<double> period;
        if (rising >= 2) {
            period = (lastRising - firstRising) / (rising - 1);
            setHorizontal(Quantity::Period, *period);
            if (seconds)
                setValue(at(result, Quantity::Frequency), 1.0 / (*period * perSample), Unit::Hertz);
            else
                setValue(at(result, Quantity::Frequency), 1.0 / *period, Unit::PerSample);
        } else {
            setReason(Quantity::Period, fewPeriods);
            setReason(Quantity::Frequency, fewPeriods);
        }
        if (positiveCount > 0)
            setHorizontal(Quantity::PositiveWidth, positiveSum / positiveCount);
        else
            setReason(Quantity::PositiveWidth, noPulse);
        if (negativeCount > 0)
            setHorizontal(Quantity::NegativeWidth, negativeSum / negativeCount);
        else
            setReason(Quantity::NegativeWidth, noPulse);
        if (!period)
            setReason(Quantity::DutyCycle, fewPeriods);
        else if (positiveCount == 0)
            setReason(Quantity::DutyCycle, noPulse);
        else
            setPercent(Quantity::DutyCycle, 100.0 * (positiveSum / positiveCount) / *period);

        const double low = levels.base + 0.1 * amplitude;
        const double high = levels.base + 0.9 * amplitude;
        const EdgeMean rises = edgeMean(s, crossings, true, low, high);
        const EdgeMean falls = edgeMean(s, crossings, false, low, high);
        const QString noEdge =
            reasonText(QT_TRANSLATE_NOOP("Measure", "no complete edge on screen"));
        if (rises.edges > 0)
            setHorizontal(Quantity::RiseTime, rises.samples, rises.upperBound);
        else
            setReason(Quantity::RiseTime, noEdge);
        if (falls.edges > 0)
            setHorizontal(Quantity::FallTime, falls.samples, falls.upperBound);
        else
            setReason(Quantity::FallTime, noEdge);

        setAberrations(crossings);
    }

    if (result.clipped) {
        for (int q = 0; q < kQuantityCount; ++q) {
            if (!survivesClipping(Quantity(q)))
                setReason(Quantity(q), reasonText(QT_TRANSLATE_NOOP("Measure", "clipped")));
        }
    }
    return result;
}

} // namespace

ChannelMeasurements measureChannel(const QByteArray &waveformAnswer, const QString &displayText,
                                   const QString &scaleText, const QString &timebaseText)
{
    const bool displayed = displayText == QLatin1String("ON");
    const std::optional<double> voltsPerDivision = readVoltsPerDivision(scaleText);
    const std::optional<double> secondsPerDivision = readSecondsPerDivision(timebaseText);
    if (waveformAnswer.size() != Instrument::kWaveformAnswerSize) {
        return noValues(displayed, voltsPerDivision ? Unit::Volt : Unit::Division,
                        secondsPerDivision.has_value(),
                        reasonText(QT_TRANSLATE_NOOP("Measure", "no waveform")));
    }
    const auto *s = reinterpret_cast<const signed char *>(waveformAnswer.constData()) +
                    Instrument::kAnswerPrefixSize;
    return measureSamples(s, displayed, voltsPerDivision, Unit::Volt, secondsPerDivision, false);
}

ChannelMeasurements measureValues(const std::vector<double> &values, double perDivision,
                                  Unit levelUnit, bool sourceClipped, const QString &timebaseText)
{
    const std::optional<double> secondsPerDivision = readSecondsPerDivision(timebaseText);
    const bool scaled = std::isfinite(perDivision) && perDivision > 0;
    if (values.size() != std::size_t(kSamplesPerTrace) || !scaled) {
        return noValues(true, levelUnit, secondsPerDivision.has_value(),
                        scaled ? reasonText(QT_TRANSLATE_NOOP("Measure", "no waveform"))
                               : reasonText(QT_TRANSLATE_NOOP("Measure", "no scale per division")));
    }
    // On a screen of its own at its own scale: the instrument's steps of 1/25 division, and
    // whatever lies beyond the screen's edges sits on them, clipped.
    std::array<signed char, kSamplesPerTrace> samples{};
    for (int i = 0; i < kSamplesPerTrace; ++i) {
        const double units = values[std::size_t(i)] / perDivision * kUnitsPerDivision;
        const double bounded =
            std::isfinite(units)
                ? std::clamp(std::round(units), double(kSampleMin), double(kSampleMax))
                : (units > 0 ? kSampleMax : kSampleMin);
        samples[std::size_t(i)] = static_cast<signed char>(bounded);
    }
    return measureSamples(samples.data(), true, perDivision, levelUnit, secondsPerDivision,
                          sourceClipped);
}

std::array<ChannelMeasurements, 2> measureSnapshot(const CycleSnapshot &snapshot)
{
    const ScreenHeader &h = snapshot.header;
    return {measureChannel(snapshot.data1, h.ch1Disp, h.ch1Scale, h.scale),
            measureChannel(snapshot.data2, h.ch2Disp, h.ch2Scale, h.scale)};
}

QString quantityName(Quantity quantity)
{
    return QString::fromLatin1(factsOf(quantity).name);
}

QString quantityDisplayName(Quantity quantity)
{
    return QCoreApplication::translate("Measure", factsOf(quantity).name);
}

QString quantityKey(Quantity quantity)
{
    return QString::fromLatin1(factsOf(quantity).key);
}

QString unitSymbol(Unit unit)
{
    switch (unit) {
    case Unit::Volt:
        return QStringLiteral("V");
    case Unit::Division:
        return QStringLiteral("div");
    case Unit::Second:
        return QStringLiteral("s");
    case Unit::Sample:
        return QStringLiteral("samples");
    case Unit::Hertz:
        return QStringLiteral("Hz");
    case Unit::PerSample:
        return QStringLiteral("1/sample");
    case Unit::Percent:
        return QStringLiteral("%");
    case Unit::VoltSquared:
        return QStringLiteral("V\u00b2");
    }
    return {};
}

QString formatForDisplay(const Measurement &measurement, const QLocale &locale)
{
    if (!measurement.value || !std::isfinite(*measurement.value))
        return noValueText();
    const double value = *measurement.value;
    const QString symbol = unitSymbol(measurement.unit);
    QString text;
    switch (measurement.unit) {
    case Unit::Volt:
    case Unit::Second:
    case Unit::Hertz:
        text = engineeringText(value, symbol, locale);
        break;
    case Unit::Division:
    case Unit::Sample:
    case Unit::PerSample:
    case Unit::Percent:
    case Unit::VoltSquared: // no prefix: "mV²" would read as (mV)²
        text = significantText(value, symbol, locale);
        break;
    }
    return measurement.upperBound ? QStringLiteral("< ") + text : text;
}

QString formatForFile(const Measurement &measurement)
{
    if (!measurement.value || !std::isfinite(*measurement.value))
        return {};
    const double value = *measurement.value;
    // Six significant digits: more than the 8-bit samples carry, and no false precision.
    return QString::number(value == 0 ? 0.0 : value, 'g', kFileSignificantDigits);
}

QString noValueText()
{
    return QStringLiteral("\u2013");
}

} // namespace Measure
