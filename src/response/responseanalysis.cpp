// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/responseanalysis.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ResponseAnalysis {

namespace {

// "−3 dB" is half the power: 10·log10(1/2) = −3.0103 dB, the gain of a first-order low-pass
// at its corner.
const double kHalfPowerDb = 10 * std::log10(0.5);

// The measured points in the order of frequency (a sweep runs upwards, but nothing here needs
// it to).
QList<ResponsePoint> measured(const QList<ResponsePoint> &points)
{
    QList<ResponsePoint> result;
    for (const ResponsePoint &point : points) {
        if (!point.skipped() && std::isfinite(point.frequencyHz) && point.frequencyHz > 0 &&
            std::isfinite(point.gainDb))
            result.append(point);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const ResponsePoint &a, const ResponsePoint &b) {
                         return a.frequencyHz < b.frequencyHz;
                     });
    return result;
}

// Where between two points the gain reaches `level`, linear against log10(frequency).
double crossing(const ResponsePoint &a, const ResponsePoint &b, double level)
{
    const double t = (level - a.gainDb) / (b.gainDb - a.gainDb);
    const double la = std::log10(a.frequencyHz);
    const double lb = std::log10(b.frequencyHz);
    return std::pow(10.0, la + t * (lb - la));
}

} // namespace

std::optional<double> gainDb(double inputAmplitude, double outputAmplitude)
{
    if (!std::isfinite(inputAmplitude) || !std::isfinite(outputAmplitude) || inputAmplitude <= 0 ||
        outputAmplitude <= 0)
        return std::nullopt;
    return 20 * std::log10(outputAmplitude / inputAmplitude);
}

double wrapDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped <= -180)
        wrapped += 360;
    else if (wrapped > 180)
        wrapped -= 360;
    return wrapped;
}

double unwrapDegrees(double wrappedDegrees, std::optional<double> previous)
{
    if (!previous || !std::isfinite(*previous) || !std::isfinite(wrappedDegrees))
        return wrappedDegrees;
    const double turns = std::round((*previous - wrappedDegrees) / 360);
    return wrappedDegrees + 360 * turns;
}

QString noteOf(int flags)
{
    using Flag = ResponsePoint::Flag;
    static const struct
    {
        Flag flag;
        const char *words;
    } names[] = {
        {Flag::Skipped, "skipped: too few samples per period"},
        {Flag::PoorFit, "poor fit"},
        {Flag::InputClipped, "input clipped"},
        {Flag::OutputClipped, "output clipped"},
        {Flag::InputSmall, "input small"},
        {Flag::OutputSmall, "output small"},
        {Flag::NotSettled, "not settled"},
    };
    QStringList words;
    for (const auto &name : names) {
        if (flags & int(name.flag))
            words << QString::fromLatin1(name.words);
    }
    return words.join(QStringLiteral("; "));
}

std::optional<double> referenceGainDb(const QList<ResponsePoint> &points, Reference reference)
{
    const QList<ResponsePoint> sorted = measured(points);
    if (sorted.isEmpty())
        return std::nullopt;
    if (reference == Reference::LowestFrequency)
        return sorted.first().gainDb;
    return std::max_element(
               sorted.begin(), sorted.end(),
               [](const ResponsePoint &a, const ResponsePoint &b) { return a.gainDb < b.gainDb; })
        ->gainDb;
}

QList<double> cutoffFrequencies(const QList<ResponsePoint> &points, Reference reference)
{
    const std::optional<double> referenceGain = referenceGainDb(points, reference);
    if (!referenceGain)
        return {};
    const double level = *referenceGain + kHalfPowerDb;
    const QList<ResponsePoint> sorted = measured(points);
    QList<double> result;
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i) {
        const bool above = sorted[i].gainDb >= level;
        const bool nextAbove = sorted[i + 1].gainDb >= level;
        if (above != nextAbove)
            result.append(crossing(sorted[i], sorted[i + 1], level));
    }
    return result;
}

std::optional<Reading> at(const QList<ResponsePoint> &points, double frequencyHz)
{
    const QList<ResponsePoint> sorted = measured(points);
    if (sorted.isEmpty() || !std::isfinite(frequencyHz) ||
        frequencyHz < sorted.first().frequencyHz || frequencyHz > sorted.last().frequencyHz)
        return std::nullopt;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const ResponsePoint &b = sorted[i];
        if (frequencyHz > b.frequencyHz)
            continue;
        if (frequencyHz == b.frequencyHz || i == 0)
            return Reading{b.gainDb, b.phaseDegrees};
        const ResponsePoint &a = sorted[i - 1];
        const double t = (std::log10(frequencyHz) - std::log10(a.frequencyHz)) /
                         (std::log10(b.frequencyHz) - std::log10(a.frequencyHz));
        return Reading{a.gainDb + t * (b.gainDb - a.gainDb),
                       a.phaseDegrees + t * (b.phaseDegrees - a.phaseDegrees)};
    }
    return std::nullopt;
}

std::optional<Peak> peak(const QList<ResponsePoint> &points)
{
    const QList<ResponsePoint> sorted = measured(points);
    if (sorted.size() < 3)
        return std::nullopt;
    const qsizetype top = std::max_element(sorted.begin(), sorted.end(),
                                           [](const ResponsePoint &a, const ResponsePoint &b) {
                                               return a.gainDb < b.gainDb;
                                           }) -
                          sorted.begin();
    if (top == 0 || top == sorted.size() - 1)
        return std::nullopt;

    // The parabola through the highest point and its neighbours, x = log10(frequency): its
    // vertex finds a peak that falls between two points.
    const double x0 = std::log10(sorted[top - 1].frequencyHz);
    const double x1 = std::log10(sorted[top].frequencyHz);
    const double x2 = std::log10(sorted[top + 1].frequencyHz);
    const double y0 = sorted[top - 1].gainDb;
    const double y1 = sorted[top].gainDb;
    const double y2 = sorted[top + 1].gainDb;
    const double s01 = (y1 - y0) / (x1 - x0);
    const double s12 = (y2 - y1) / (x2 - x1);
    const double curvature = (s12 - s01) / (x2 - x0); // the coefficient of x²
    double x = x1;
    double y = y1;
    if (curvature < 0) {
        // y = y1 + s·(x − x1) + curvature·(x − x1)², s the slope at x1.
        const double slope = s01 + curvature * (x1 - x0);
        const double dx = std::clamp(-slope / (2 * curvature), x0 - x1, x2 - x1);
        x = x1 + dx;
        y = y1 + slope * dx + curvature * dx * dx;
    }

    const double level = y + kHalfPowerDb;
    std::optional<double> low;
    for (qsizetype i = top; i > 0; --i) {
        if (sorted[i - 1].gainDb < level) {
            low = crossing(sorted[i - 1], sorted[i], level);
            break;
        }
    }
    std::optional<double> high;
    for (qsizetype i = top; i + 1 < sorted.size(); ++i) {
        if (sorted[i + 1].gainDb < level) {
            high = crossing(sorted[i], sorted[i + 1], level);
            break;
        }
    }
    if (!low || !high || !(*high > *low))
        return std::nullopt;
    Peak result;
    result.frequencyHz = std::pow(10.0, x);
    result.gainDb = y;
    result.q = result.frequencyHz / (*high - *low);
    return result;
}

} // namespace ResponseAnalysis
