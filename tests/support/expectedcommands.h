// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The commands a page's APPLY sends, in their order, for the values given: what a test
// expects to find in the emulated instrument's command log.

#include <QLatin1Char>
#include <QString>
#include <QStringList>

inline QStringList vertical(const QString &ch, const QString &display, const QString &coupling,
                            const QString &probe, const QString &scale, const QString &offset,
                            const QString &inverse)
{
    const QString p = QLatin1Char(':') + ch;
    return {p + ":DISPlay " + display, p + ":COUPling " + coupling, p + ":PROBe " + probe,
            p + ":SCALe " + scale,     p + ":OFFSet " + offset,     p + ":INVErse " + inverse};
}

inline QStringList horizontal(const QString &scale, const QString &offset)
{
    return {":HORIzontal:SCALe " + scale, ":HORIzontal:OFFset " + offset};
}

inline QStringList trigger(const QString &source, const QString &coupling, const QString &slope,
                           const QString &mode, const QString &level)
{
    return {":TRIGger:SINGle:SOURce " + source, ":TRIGger:SINGle:COUPling " + coupling,
            ":TRIGger:SINGle:EDGe " + slope, ":TRIGger:SINGle:SWEep " + mode,
            ":TRIGger:SINGle:EDGE:LEVel " + level};
}

inline QStringList generator(const QString &function, const QString &amplitude,
                             const QString &frequency, const QString &offset, const QString &width,
                             const QString &output)
{
    return {":FUNC " + function,
            ":FUNCtion:AMPLitude " + amplitude,
            ":FUNCtion:FREQuency " + frequency,
            ":FUNCtion:OFFSet " + offset,
            ":FUNCtion:WIDTh " + width,
            ":CHAN " + output};
}
