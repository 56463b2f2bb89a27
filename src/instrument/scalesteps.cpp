// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/scalesteps.h"

#include "instrument/divisionscale.h"

#include <cmath>

namespace {

// Within a millionth: every step differs from its neighbours by a factor of 2 or more, and a
// value computed elsewhere (0.0005 from 500e-6) may differ from the text's in its last bits.
bool sameValue(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::abs(b);
}

std::optional<int> indexOf(const QStringList &items, double value,
                           std::optional<double> (*read)(const QString &))
{
    if (!std::isfinite(value) || value <= 0)
        return std::nullopt;
    for (int i = 0; i < items.size(); ++i) {
        const std::optional<double> step = read(items.at(i));
        if (step && sameValue(value, *step))
            return i;
    }
    return std::nullopt;
}

} // namespace

namespace ScaleSteps {

const QStringList &secondsPerDivision()
{
    static const QStringList items = {
        QStringLiteral("5.0ns"), QStringLiteral("10ns"),  QStringLiteral("20ns"),
        QStringLiteral("50ns"),  QStringLiteral("100ns"), QStringLiteral("200ns"),
        QStringLiteral("500ns"), QStringLiteral("1.0us"), QStringLiteral("2.0us"),
        QStringLiteral("5.0us"), QStringLiteral("10us"),  QStringLiteral("20us"),
        QStringLiteral("50us"),  QStringLiteral("100us"), QStringLiteral("200us"),
        QStringLiteral("500us"), QStringLiteral("1.0ms"), QStringLiteral("2.0ms"),
        QStringLiteral("5.0ms"), QStringLiteral("10ms"),  QStringLiteral("20ms"),
        QStringLiteral("50ms"),  QStringLiteral("100ms"), QStringLiteral("200ms"),
        QStringLiteral("500ms"), QStringLiteral("1.0s"),  QStringLiteral("2.0s"),
        QStringLiteral("5.0s"),  QStringLiteral("10s"),   QStringLiteral("20s"),
        QStringLiteral("50s"),   QStringLiteral("100s"),  QStringLiteral("200s"),
        QStringLiteral("500s"),  QStringLiteral("1000s"),
    };
    return items;
}

const QStringList &voltsPerDivision(int channel)
{
    // The instrument writes CH2's steps of a volt and more with one digit more than CH1's.
    static const QStringList ch1 = {
        QStringLiteral("10.0mV"), QStringLiteral("20.0mV"), QStringLiteral("50.0mV"),
        QStringLiteral("100mV"),  QStringLiteral("200mV"),  QStringLiteral("500mV"),
        QStringLiteral("1.0V"),   QStringLiteral("2.0V"),   QStringLiteral("5.0V"),
        QStringLiteral("10V"),
    };
    static const QStringList ch2 = {
        QStringLiteral("10.0mV"), QStringLiteral("20.0mV"), QStringLiteral("50.0mV"),
        QStringLiteral("100mV"),  QStringLiteral("200mV"),  QStringLiteral("500mV"),
        QStringLiteral("1.00V"),  QStringLiteral("2.00V"),  QStringLiteral("5.00V"),
        QStringLiteral("10.0V"),
    };
    static const QStringList none;
    return channel == 1 ? ch1 : channel == 2 ? ch2 : none;
}

// An item that does not read is worth 0: no step of the lists is.
double secondsOf(const QString &item)
{
    return readSecondsPerDivision(item).value_or(0);
}

double voltsOf(const QString &item)
{
    return readVoltsPerDivision(item).value_or(0);
}

std::optional<int> indexOfSeconds(double secondsPerDivision)
{
    return indexOf(ScaleSteps::secondsPerDivision(), secondsPerDivision, readSecondsPerDivision);
}

std::optional<int> indexOfVolts(int channel, double voltsPerDivision)
{
    return indexOf(ScaleSteps::voltsPerDivision(channel), voltsPerDivision, readVoltsPerDivision);
}

} // namespace ScaleSteps
