// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurelog/measurementlogformat.h"

#include "files/csvtext.h"
#include "identity/appidentity.h"

using Measure::Quantity;
using Measure::Unit;

namespace {

// Builds the log's text piece by piece, each as whole lines, and leaves the writing to the caller.
// head() comes first and once, then rowFor() for each refresh, with the static link and stop lines
// in between. The header row and the data rows are built by separate loops that must walk channels
// and quantities in the same order, or values land under the wrong names. The only state that
// changes is m_lastUnits, which rowFor() uses to announce a change of unit, so each log needs an
// object of its own.
constexpr int kChannels = 2;

// Holds only while the enumerators count up from 0 without gaps to kQuantityCount - 1.
Quantity quantityAt(int index)
{
    return Quantity(index);
}

QString channelPrefix(int channel)
{
    return QStringLiteral("ch%1_").arg(channel + 1);
}

QString channelName(int channel)
{
    return QStringLiteral("CH%1").arg(channel + 1);
}

// Only the start of the text gets a "#", so the text must hold no line break: a second line would
// read as data. That is why instrument texts pass through CsvText::outsideInComment() before they
// come here.
QString comment(const QString &text)
{
    return QStringLiteral("# ") + text + QLatin1Char('\n');
}

// "off" goes before "clipped": a channel that is not displayed reads "off" whatever its clipped
// flag says.
QString stateOf(const Measure::ChannelMeasurements &channel)
{
    if (!channel.displayed)
        return QStringLiteral("off");
    return channel.clipped ? QStringLiteral("clipped") : QStringLiteral("on");
}

// An empty number stays an empty cell even with upperBound set, so "<" does not stand alone.
QString cellOf(const Measure::Measurement &measurement)
{
    const QString number = Measure::formatForFile(measurement);
    if (number.isEmpty() || !measurement.upperBound)
        return number;
    return QLatin1Char('<') + number;
}

// Levels point to the channel's unit column instead of naming a unit, because the head is written
// once while the unit may change from row to row. Ratios leave the switch for the last return.
QString unitOfColumn(Quantity quantity, int channel)
{
    switch (Measure::factsOf(quantity).dimension) {
    case Measure::Dimension::Level:
        return QStringLiteral("in ") + channelPrefix(channel) + QStringLiteral("vertical_unit");
    case Measure::Dimension::Frequency:
        return QStringLiteral("in Hz (1/sample where time_unit is samples)");
    case Measure::Dimension::Time:
        return QStringLiteral("in time_unit");
    case Measure::Dimension::Ratio:
        break;
    }
    return QStringLiteral("in %");
}

} // namespace

MeasurementLogFormat::MeasurementLogFormat(const QDateTime &startedAt) : m_startedAt(startedAt) {}

// The sign is taken from the offset itself, since the minutes are made positive first. An offset
// of -12600 s gives 210 minutes, so 3 and 30, written "-03:30".
QString MeasurementLogFormat::timeText(const QDateTime &at)
{
    const int offset = at.offsetFromUtc();
    const QDateTime local = at.toOffsetFromUtc(offset);
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// rowFor() fills its cells in this order: three common columns, then state, unit and the
// quantities for each channel. A column added here needs its cell there, and its line in head().
QStringList MeasurementLogFormat::columnNames()
{
    QStringList names = {QStringLiteral("local_time"), QStringLiteral("seconds"),
                         QStringLiteral("time_unit")};
    for (int channel = 0; channel < kChannels; ++channel) {
        const QString prefix = channelPrefix(channel);
        names << prefix + QStringLiteral("state") << prefix + QStringLiteral("vertical_unit");
        for (int q = 0; q < Measure::kQuantityCount; ++q)
            names << prefix + Measure::quantityKey(quantityAt(q));
    }
    return names;
}

// Leaves m_lastUnits alone, so the first row after the head has no "# from here" line; its unit
// cells name the units.
QString MeasurementLogFormat::head(const QString &identity) const
{
    QString text;
    text += comment(QString(AppIdentity::kApplicationName) + QLatin1Char(' ') +
                    AppIdentity::kApplicationVersion + QStringLiteral(" measurement log"));
    text += comment(QStringLiteral("instrument: ") + CsvText::outsideInComment(identity));
    text += comment(QStringLiteral("started: ") + timeText(m_startedAt));
    text += comment(QStringLiteral("one row per good refresh; none while the instrument is "
                                   "disconnected, between a \"# disconnected at\" and a "
                                   "\"# reconnected at\" line"));
    text += comment(QStringLiteral("an empty cell: not measurable (channel off, trace clipped, "
                                   "too few periods on the screen, a scale or time base text "
                                   "that does not read); a number is never a guess"));
    text += comment(QStringLiteral("a unit that changes between rows (a text that stops "
                                   "reading) shows in the unit cells and in a \"# from here\" "
                                   "line before the first row in the new unit"));
    text += comment(QStringLiteral("local_time: when the refresh ended, local time in ISO 8601 "
                                   "with its offset from UTC"));
    text += comment(QStringLiteral("seconds: seconds since the log started"));
    text += comment(QStringLiteral("time_unit: the unit of both channels' time values: s, or "
                                   "samples where the time base does not read as seconds per "
                                   "division (frequencies then in 1/sample instead of Hz)"));
    for (int channel = 0; channel < kChannels; ++channel) {
        const QString prefix = channelPrefix(channel);
        const QString name = channelName(channel);
        text += comment(prefix + QStringLiteral("state: on; off (not displayed: every value "
                                                "empty); clipped (the trace runs off the "
                                                "screen: the values that depend on its "
                                                "extremes or levels empty)"));
        text += comment(prefix +
                        QStringLiteral("vertical_unit: the unit of %1's levels: V, or div where "
                                       "its scale does not read as volts per division")
                            .arg(name));
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            const Quantity quantity = quantityAt(q);
            QString line = prefix + Measure::quantityKey(quantity) + QStringLiteral(": ") +
                           Measure::quantityName(quantity) + QStringLiteral(" of ") + name +
                           QStringLiteral(", ") + unitOfColumn(quantity, channel);
            // The note is given for the two edge times only, while cellOf() goes by the upperBound
            // flag whatever the quantity.
            if (quantity == Quantity::RiseTime || quantity == Quantity::FallTime)
                line += QStringLiteral("; \"<\" before the number: the edge is faster than one "
                                       "sample interval, the true value lies below it");
            text += comment(line);
        }
    }
    text += columnNames().join(QLatin1Char(',')) + QLatin1Char('\n');
    return text;
}

QString
MeasurementLogFormat::rowFor(const CycleSnapshot &snapshot,
                             const std::array<Measure::ChannelMeasurements, 2> &measurements)
{
    // One value stands for its group: the first channel's Period for the time values of both
    // channels, and each channel's Max for all its levels. They are read even when the channel is
    // off, so the unit must be set there too.
    const Units units{measurements[0][Quantity::Period].unit,
                      {measurements[0][Quantity::Max].unit, measurements[1][Quantity::Max].unit}};
    const ScreenHeader &h = snapshot.header;

    QString text;
    if (m_lastUnits) {
        if (m_lastUnits->time != units.time) {
            const QString timebase = CsvText::outsideInComment(h.scale);
            text +=
                comment(units.time == Unit::Second
                            ? QStringLiteral("from here time values are in s (frequencies in Hz): "
                                             "time base %1 per division")
                                  .arg(timebase)
                            : QStringLiteral("from here time values are in samples (frequencies in "
                                             "1/sample): time base %1 does not read as seconds per "
                                             "division")
                                  .arg(timebase));
        }
        for (int channel = 0; channel < kChannels; ++channel) {
            if (m_lastUnits->vertical[channel] == units.vertical[channel])
                continue;
            const QString scale = CsvText::outsideInComment(channel == 0 ? h.ch1Scale : h.ch2Scale);
            text += comment(
                units.vertical[channel] == Unit::Volt
                    ? QStringLiteral("from here %1 vertical values are in V: scale %2 per "
                                     "division")
                          .arg(channelName(channel), scale)
                    : QStringLiteral("from here %1 vertical values are in div: scale %2 does "
                                     "not read as volts per division")
                          .arg(channelName(channel), scale));
        }
    }
    // Must follow the comparisons above, which need the units of the row before. It is set before
    // the row is written; if that write fails the log ends, and the next start makes a new format
    // object.
    m_lastUnits = units;

    // The seconds come from milliseconds with three decimals, so 1500 ms reads "1.500". A refresh
    // stamped earlier than the start gives a negative number.
    QStringList cells = {
        timeText(snapshot.receivedAt),
        QString::number(double(m_startedAt.msecsTo(snapshot.receivedAt)) / 1000.0, 'f', 3),
        Measure::unitSymbol(units.time),
    };
    for (int channel = 0; channel < kChannels; ++channel) {
        const Measure::ChannelMeasurements &values = measurements[std::size_t(channel)];
        cells << stateOf(values) << Measure::unitSymbol(units.vertical[channel]);
        // Relies on the array holding the quantities in the order columnNames() lists them.
        for (const Measure::Measurement &measurement : values.values)
            cells << cellOf(measurement);
    }
    // Cells are joined without quoting, so none may hold a comma; one would shift the columns
    // after it.
    text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    return text;
}

// Touches no units, so a unit that changed while the link was down is still announced before the
// first row after it.
QString MeasurementLogFormat::disconnectedLine(const QDateTime &at)
{
    return comment(QStringLiteral("disconnected at ") + timeText(at));
}

QString MeasurementLogFormat::reconnectedLine(const QDateTime &at, const QString &identity)
{
    return comment(QStringLiteral("reconnected at ") + timeText(at) +
                   QStringLiteral(", instrument ") + CsvText::outsideInComment(identity));
}

// The time text holds no "%", so the second arg() finds its own placeholder. The count is of data
// rows, without comment lines.
QString MeasurementLogFormat::stoppedLine(const QDateTime &at, int rows)
{
    return comment(QStringLiteral("stopped at %1 after %2 rows").arg(timeText(at)).arg(rows));
}
