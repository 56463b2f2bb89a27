// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The automatic measurements of one trace: pure numbers over the 600 samples of a waveform
// answer, in the units its scale and time-base texts give them. A value that would be a guess
// (a clipped trace, too few periods, a text that does not read) is not a value: it is empty
// and says why.

namespace Measure {

// In the order the table and the log list them.
enum class Quantity {
    Max,
    Min,
    PeakToPeak,
    Mean,
    Rms,
    AcRms,
    Top,
    Base,
    Amplitude,
    Frequency,
    Period,
    PositiveWidth,
    NegativeWidth,
    DutyCycle,
    RiseTime,
    FallTime,
    Overshoot,
    Preshoot,
};
inline constexpr int kQuantityCount = int(Quantity::Preshoot) + 1;

// What a quantity measures: a level (in volts or divisions), a frequency, a time or a ratio.
enum class Dimension { Level, Frequency, Time, Ratio };

// Everything that tells one quantity from another, one row per quantity in the order of
// Quantity.
struct QuantityFacts
{
    Quantity quantity;
    const char *name; // as the table and the log's header row name it
    const char *key;  // in the name of a CSV column
    Dimension dimension;
    // Depends on the crossings only, not on the extremes, so a clipped trace still has it.
    bool survivesClipping;
};

inline constexpr std::array<QuantityFacts, kQuantityCount> kQuantities = {{
    {Quantity::Max, QT_TRANSLATE_NOOP("Measure", "Max"), "max", Dimension::Level, false},
    {Quantity::Min, QT_TRANSLATE_NOOP("Measure", "Min"), "min", Dimension::Level, false},
    {Quantity::PeakToPeak, QT_TRANSLATE_NOOP("Measure", "Peak-to-peak"), "peak_to_peak",
     Dimension::Level, false},
    {Quantity::Mean, QT_TRANSLATE_NOOP("Measure", "Mean"), "mean", Dimension::Level, false},
    {Quantity::Rms, QT_TRANSLATE_NOOP("Measure", "RMS"), "rms", Dimension::Level, false},
    {Quantity::AcRms, QT_TRANSLATE_NOOP("Measure", "AC RMS"), "ac_rms", Dimension::Level, false},
    {Quantity::Top, QT_TRANSLATE_NOOP("Measure", "Top"), "top", Dimension::Level, false},
    {Quantity::Base, QT_TRANSLATE_NOOP("Measure", "Base"), "base", Dimension::Level, false},
    {Quantity::Amplitude, QT_TRANSLATE_NOOP("Measure", "Amplitude"), "amplitude", Dimension::Level,
     false},
    {Quantity::Frequency, QT_TRANSLATE_NOOP("Measure", "Frequency"), "frequency",
     Dimension::Frequency, true},
    {Quantity::Period, QT_TRANSLATE_NOOP("Measure", "Period"), "period", Dimension::Time, true},
    {Quantity::PositiveWidth, QT_TRANSLATE_NOOP("Measure", "Positive width"), "positive_width",
     Dimension::Time, true},
    {Quantity::NegativeWidth, QT_TRANSLATE_NOOP("Measure", "Negative width"), "negative_width",
     Dimension::Time, true},
    {Quantity::DutyCycle, QT_TRANSLATE_NOOP("Measure", "Duty cycle"), "duty_cycle",
     Dimension::Ratio, true},
    {Quantity::RiseTime, QT_TRANSLATE_NOOP("Measure", "Rise time"), "rise_time", Dimension::Time,
     false},
    {Quantity::FallTime, QT_TRANSLATE_NOOP("Measure", "Fall time"), "fall_time", Dimension::Time,
     false},
    {Quantity::Overshoot, QT_TRANSLATE_NOOP("Measure", "Overshoot"), "overshoot", Dimension::Ratio,
     false},
    {Quantity::Preshoot, QT_TRANSLATE_NOOP("Measure", "Preshoot"), "preshoot", Dimension::Ratio,
     false},
}};

// Every quantity has its row, at its own index (a row left out would leave an empty one).
constexpr bool everyQuantityInItsRow()
{
    for (int i = 0; i < kQuantityCount; ++i)
        if (int(kQuantities[std::size_t(i)].quantity) != i || !kQuantities[std::size_t(i)].name)
            return false;
    return true;
}
static_assert(everyQuantityInItsRow(), "kQuantities needs one row per Quantity, in its order");

constexpr const QuantityFacts &factsOf(Quantity quantity)
{
    return kQuantities[std::size_t(quantity)];
}

// The unit a value is in. Where the scale text does not read as volts per division, vertical
// values are in divisions; where the time base does not read as seconds per division,
// horizontal values are in samples (and frequencies in cycles per sample).
enum class Unit { Volt, Division, Second, Sample, Hertz, PerSample, Percent, VoltSquared };

struct Measurement
{
    std::optional<double> value; // empty: not measurable
    Unit unit = Unit::Volt;
    // The true value is below `value`: an edge faster than one sample interval ("< 20.00 us").
    bool upperBound = false;
    // Why there is no value ("channel off", "clipped", "fewer than two periods on screen",
    // "scale not readable: '?'"); empty when there is one.
    QString reason;
};

struct ChannelMeasurements
{
    bool displayed = false; // the header's DISPLAY is exactly "ON"
    bool clipped = false;   // a sample at -128 or 127: the trace runs off the screen
    std::array<Measurement, kQuantityCount> values;

    const Measurement &operator[](Quantity q) const { return values[std::size_t(q)]; }
};

// A trace's measurements beside the channels' (the math channel's): its name as headings
// show it ("Math CH1\u2212CH2") and what its units depend on (its operation and scale), so
// that statistics start again when that changes.
struct NamedMeasurements
{
    QString name;
    QString basis;
    ChannelMeasurements values;
};

// Measures one whole waveform answer (four prefix bytes, then 600 samples). An answer of
// another size gives no values. A channel that is not displayed is measured all the same
// (the instrument still sends its samples) but every value says "channel off".
ChannelMeasurements measureChannel(const QByteArray &waveformAnswer, const QString &displayText,
                                   const QString &scaleText, const QString &timebaseText);

// Measures a trace of 600 values that no waveform answer holds as such (the math channel): in
// `levelUnit` (volts, or V² for a product), `perDivision` of them a division. It is measured
// as if drawn on a screen of its own at that scale: in steps of 1/25 division, and clipped
// where it runs off that screen or where `sourceClipped` says a source of it did.
ChannelMeasurements measureValues(const std::vector<double> &values, double perDivision,
                                  Unit levelUnit, bool sourceClipped, const QString &timebaseText);

// Both channels of one good refresh.
std::array<ChannelMeasurements, 2> measureSnapshot(const CycleSnapshot &snapshot);

// "Peak-to-peak", "Mean", "AC RMS", ... as the table and the log's header row name them.
QString quantityName(Quantity quantity);
// The same name as the user's language writes it, for the screen (files keep quantityName()).
QString quantityDisplayName(Quantity quantity);
// A name for a column of a CSV file: "peak_to_peak", "ac_rms", ...
QString quantityKey(Quantity quantity);

// For the screen: engineering notation with an SI prefix and four significant digits
// ("1.000 kHz", "-512.0 mV", "20.00 us", "48.30 %", "< 20.00 us"), the decimal separator of
// `locale`; a dash (noValueText()) where there is no value.
QString formatForDisplay(const Measurement &measurement, const QLocale &locale);
// What the screen shows where there is no value: an en dash, "\u2013" (a hyphen would read as
// a minus sign without its number).
QString noValueText();
// For a file: the plain number in its base unit with a point, whatever the locale ("1000",
// "-0.512", "2e-05"), kFileSignificantDigits significant digits at most; empty where there is no
// value. An upper bound is written as its number (the file's reader gets no "<").
QString formatForFile(const Measurement &measurement);
// The digits a file gets: far more than 8-bit samples resolve, never their rounding noise.
inline constexpr int kFileSignificantDigits = 6;
// The unit's symbol: "V", "div", "s", "samples", "Hz", "1/sample", "%".
QString unitSymbol(Unit unit);

} // namespace Measure
