// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/sweepplan.h"

#include "instrument/instrumentfacts.h"
#include "instrument/scalesteps.h"

#include <QStringList>

#include <cmath>

namespace SweepPlan {

namespace {

// Grid points computed by powers of ten miss a stop such as 10 kHz by a few ulps; within this
// fraction they are the stop.
constexpr double kSameFrequency = 1e-9;
// The stop is added after the grid only when the grid's last point falls short of it by more.
constexpr double kStopShortfall = 1e-3;

bool finite(double value)
{
    return std::isfinite(value);
}

QString hertz(double value)
{
    return QString::number(value, 'g', 10) + QStringLiteral(" Hz");
}

std::optional<double> readFrequency(QString text)
{
    text = text.trimmed();
    double factor = 1;
    if (text.endsWith(QLatin1Char('k'))) {
        factor = 1e3;
        text.chop(1);
    } else if (text.endsWith(QLatin1Char('M'))) {
        factor = 1e6;
        text.chop(1);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !finite(value))
        return std::nullopt;
    return value * factor;
}

} // namespace

QString problem(const Settings &s)
{
    if (!finite(s.startHz) || !finite(s.stopHz))
        return QStringLiteral("the start and stop frequencies must be numbers");
    if (s.startHz < kMinHz || s.startHz > kMaxHz)
        return QStringLiteral("the start frequency %1 is outside %2 to %3")
            .arg(hertz(s.startHz), hertz(kMinHz), hertz(kMaxHz));
    if (s.stopHz < kMinHz || s.stopHz > kMaxHz)
        return QStringLiteral("the stop frequency %1 is outside %2 to %3")
            .arg(hertz(s.stopHz), hertz(kMinHz), hertz(kMaxHz));
    if (s.startHz >= s.stopHz)
        return QStringLiteral("the start frequency %1 is not below the stop frequency %2")
            .arg(hertz(s.startHz), hertz(s.stopHz));
    if (s.pointsPerDecade < kMinPointsPerDecade || s.pointsPerDecade > kMaxPointsPerDecade)
        return QStringLiteral("%1 points per decade is outside %2 to %3")
            .arg(s.pointsPerDecade)
            .arg(kMinPointsPerDecade)
            .arg(kMaxPointsPerDecade);
    if (!finite(s.amplitudeVolts) || s.amplitudeVolts < kMinAmplitude ||
        s.amplitudeVolts > kMaxAmplitude)
        return QStringLiteral("the amplitude %1 V is outside %2 V to %3 V")
            .arg(QString::number(s.amplitudeVolts, 'g', 10), QString::number(kMinAmplitude),
                 QString::number(kMaxAmplitude));
    for (int channel : {s.inputChannel, s.outputChannel}) {
        if (channel != 1 && channel != 2)
            return QStringLiteral("channel %1 does not exist (CH1 or CH2)").arg(channel);
    }
    if (s.inputChannel == s.outputChannel)
        return QStringLiteral("the input and the output are both CH%1").arg(s.inputChannel);
    if (s.settlingRefreshes != kAutomaticSettling &&
        (s.settlingRefreshes < 0 || s.settlingRefreshes > kMaxSettlingRefreshes))
        return QStringLiteral("%1 settling refreshes is outside 0 to %2 (or automatic)")
            .arg(s.settlingRefreshes)
            .arg(kMaxSettlingRefreshes);
    return {};
}

QList<double> frequencies(const Settings &settings)
{
    if (!problem(settings).isEmpty())
        return {};
    QList<double> result;
    const double stop = settings.stopHz;
    for (int k = 0;; ++k) {
        double f = settings.startHz * std::pow(10.0, double(k) / settings.pointsPerDecade);
        if (std::abs(f - stop) <= kSameFrequency * stop)
            f = stop;
        if (f > stop)
            break;
        result.append(f);
    }
    if (result.last() < stop * (1 - kStopShortfall))
        result.append(stop);
    return result;
}

std::optional<TimeBase> timeBaseFor(double frequencyHz)
{
    if (!finite(frequencyHz) || frequencyHz <= 0)
        return std::nullopt;
    const QStringList &steps = ScaleSteps::secondsPerDivision();
    const double secondsPerSample = 1.0 / Instrument::kSamplesPerDivision;
    for (int i = 0; i < steps.size(); ++i) {
        const double secondsPerDivision = ScaleSteps::secondsOf(steps.at(i));
        const double periods = Instrument::kDivisionsAcross * secondsPerDivision * frequencyHz;
        // A whisker under: 2 periods at 1 kHz is 166.66... us and must not be lost to rounding.
        if (periods < kMinPeriodsShown * (1 - kSameFrequency))
            continue;
        TimeBase base;
        base.index = i;
        base.item = steps.at(i);
        base.secondsPerDivision = secondsPerDivision;
        base.samplesPerPeriod = (1.0 / frequencyHz) / (secondsPerDivision * secondsPerSample);
        return base;
    }
    return std::nullopt;
}

std::optional<Settings> parse(const QString &text, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<Settings> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3 && parts.size() != 4)
        return fail(QStringLiteral("\"%1\" is not START:STOP:PER_DECADE[:AMPLITUDE]").arg(text));
    Settings settings;
    const std::optional<double> start = readFrequency(parts.at(0));
    if (!start)
        return fail(QStringLiteral("the start frequency \"%1\" is not a number").arg(parts.at(0)));
    const std::optional<double> stop = readFrequency(parts.at(1));
    if (!stop)
        return fail(QStringLiteral("the stop frequency \"%1\" is not a number").arg(parts.at(1)));
    bool ok = false;
    const int perDecade = parts.at(2).trimmed().toInt(&ok);
    if (!ok)
        return fail(
            QStringLiteral("the points per decade \"%1\" is not a whole number").arg(parts.at(2)));
    settings.startHz = *start;
    settings.stopHz = *stop;
    settings.pointsPerDecade = perDecade;
    if (parts.size() == 4) {
        const double amplitude = parts.at(3).trimmed().toDouble(&ok);
        if (!ok || !finite(amplitude))
            return fail(
                QStringLiteral("the amplitude \"%1\" is not a number of volts").arg(parts.at(3)));
        settings.amplitudeVolts = amplitude;
    }
    const QString why = problem(settings);
    if (!why.isEmpty())
        return fail(why);
    if (error)
        error->clear();
    return settings;
}

} // namespace SweepPlan
