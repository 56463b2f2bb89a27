// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a frequency-response sweep is asked to do, and what follows from it alone: the
// frequencies, on a log scale, and the time base each is measured at.
// Pure: no device, no widgets.

#include <QList>
#include <QString>

#include <optional>

namespace SweepPlan {

// The generator's frequency range, as its page offers it.
inline constexpr double kMinHz = 1;
inline constexpr double kMaxHz = 1e6;
inline constexpr int kMinPointsPerDecade = 5;
inline constexpr int kMaxPointsPerDecade = 50;
inline constexpr int kDefaultPointsPerDecade = 10;
// The generator's amplitude range (volts, as its page offers it) and the sweep's default.
inline constexpr double kMinAmplitude = 0.01;
inline constexpr double kMaxAmplitude = 5;
inline constexpr double kDefaultAmplitude = 1;
// A point is measured on a screen that holds at least this many whole periods, and only when
// a period holds at least this many samples.
inline constexpr int kMinPeriodsShown = 2;
inline constexpr double kMinSamplesPerPeriod = 8;
// The settling refreshes a user may ask for; kAutomaticSettling: until two refreshes agree.
inline constexpr int kAutomaticSettling = -1;
inline constexpr int kMaxSettlingRefreshes = 20;

struct Settings
{
    double startHz = 10;
    double stopHz = 100000;
    int pointsPerDecade = kDefaultPointsPerDecade;
    double amplitudeVolts = kDefaultAmplitude;
    int inputChannel = 1;  // wired to the generator's output
    int outputChannel = 2; // the circuit's output
    int settlingRefreshes = kAutomaticSettling;
    bool autoRange = true;
    // Written out: the project builds as C++17, which has no defaulted comparison.
    bool operator==(const Settings &o) const
    {
        return startHz == o.startHz && stopHz == o.stopHz && pointsPerDecade == o.pointsPerDecade &&
               amplitudeVolts == o.amplitudeVolts && inputChannel == o.inputChannel &&
               outputChannel == o.outputChannel && settlingRefreshes == o.settlingRefreshes &&
               autoRange == o.autoRange;
    }
    bool operator!=(const Settings &o) const { return !(*this == o); }
};

// Why the settings cannot be swept (start not below stop, a value out of range, one channel
// for both); empty when they can. In English, as files and the command line write it.
QString problem(const Settings &settings);

// The frequencies: start·10^(k/pointsPerDecade) up to stop, and stop itself last when the
// last of those falls short of it by more than a thousandth. Empty when problem() is not.
QList<double> frequencies(const Settings &settings);

// The time base a frequency is measured at: the smallest step of ScaleSteps that shows at
// least kMinPeriodsShown whole periods across the screen.
struct TimeBase
{
    int index = -1; // into ScaleSteps::secondsPerDivision()
    QString item;   // as the command sends it ("500us")
    double secondsPerDivision = 0;
    double samplesPerPeriod = 0;
    bool enoughSamples() const { return samplesPerPeriod >= kMinSamplesPerPeriod; }
};
// Empty when even the longest step shows fewer periods.
std::optional<TimeBase> timeBaseFor(double frequencyHz);

// The command line's "START:STOP:PER_DECADE[:AMPLITUDE]": frequencies in hertz, each a plain
// number or one with a k or M after it ("10", "1e5", "2.5k", "1M"); the amplitude in volts.
// The other settings keep their defaults. Empty, with *error saying why, when it does not
// read or problem() is not empty.
std::optional<Settings> parse(const QString &text, QString *error);

} // namespace SweepPlan
