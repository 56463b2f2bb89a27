// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/referencecsv.h"

#include "instrument/divisionscale.h"

#include <QStringList>

#include <cmath>

namespace ReferenceCsv {

namespace {

const QLatin1StringView kColumns("index,time_div,time_s,ch1_raw,ch1_div,ch1_V,ch2_raw,ch2_div,"
                                 "ch2_V");
constexpr int kTimeColumn = 2;
constexpr int kFixedColumns = 9;

// A number the export wrote: the C form, finite, nothing else in the field.
std::optional<double> numberOf(QStringView field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return value;
}

// The text in the first pair of double quotes after `after` on a head line (the export quotes
// the instrument's texts there); a doubled quote inside is not expected in a scale.
std::optional<QString> quotedAfter(QStringView line, QLatin1StringView after)
{
    const qsizetype at = line.indexOf(after);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + after.size();
    const qsizetype end = line.indexOf(QLatin1Char('"'), start);
    if (end < 0 || end - start > 40)
        return std::nullopt;
    return line.mid(start, end - start).toString();
}

QDateTime timeOf(QStringView text)
{
    // "refresh: 2026-...T14:03:07.123+01:00, a refresh from before, not live"
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString iso = (comma < 0 ? text : text.left(comma)).trimmed().toString();
    if (iso.size() > 40)
        return {};
    QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return at.isValid() ? at : QDateTime::fromString(iso, Qt::ISODate);
}

} // namespace

std::optional<Analysis::ReferenceTrace> read(const QByteArray &csv, int channel,
                                             const QString &name, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (channel != 1 && channel != 2)
        return fail(QStringLiteral("no channel %1").arg(channel));
    if (csv.size() > kMaxFileSize)
        return fail(QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
    const QString text = QString::fromUtf8(csv);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));

    Analysis::ReferenceTrace reference;
    reference.channel = channel;
    reference.name = name;
    const QString channelHead = QStringLiteral("# CH%1: display ").arg(channel);
    QDateTime saved;
    QDateTime refreshed;
    bool programLine = false;
    qsizetype row = 0;
    for (; row < lines.size() && lines.at(row).startsWith(QLatin1Char('#')); ++row) {
        const QStringView line = lines.at(row);
        if (row == 0)
            programLine = line.contains(QLatin1String(" waveform export"));
        if (line.startsWith(QLatin1String("# saved: ")))
            saved = timeOf(line.mid(9));
        else if (line.startsWith(QLatin1String("# refresh: ")))
            refreshed = timeOf(line.mid(11));
        else if (line.startsWith(channelHead)) {
            const std::optional<QString> scale = quotedAfter(line, QLatin1StringView("scale \""));
            const std::optional<double> volts = scale ? readVoltsPerDivision(*scale) : std::nullopt;
            if (!volts)
                return fail(QStringLiteral("CH%1's scale does not read as volts").arg(channel));
            reference.voltsPerDivision = *volts;
        }
    }
    if (!programLine)
        return fail(QStringLiteral("not a waveform export: its first line does not say so"));
    if (!(reference.voltsPerDivision > 0))
        return fail(QStringLiteral("no scale of CH%1 in the head").arg(channel));
    reference.takenAt = refreshed.isValid() ? refreshed : saved;
    if (!reference.takenAt.isValid())
        return fail(QStringLiteral("no time in the head"));
    if (row >= lines.size() || !lines.at(row).startsWith(kColumns))
        return fail(QStringLiteral("no header row of the export's columns"));
    const int voltsColumn = channel == 1 ? 5 : 8;
    std::vector<double> times;
    for (++row; row < lines.size(); ++row) {
        QStringView line = lines.at(row);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1); // a file saved again with CRLF line ends
        if (line.isEmpty() && row == lines.size() - 1)
            break; // the last line's end
        const int index = int(times.size());
        if (index >= kMaxRows)
            return fail(QStringLiteral("more than %1 rows").arg(kMaxRows));
        const QList<QStringView> fields = line.split(QLatin1Char(','));
        const QString where = QStringLiteral("row %1: ").arg(index);
        if (fields.size() < kFixedColumns)
            return fail(
                where +
                QStringLiteral("%1 fields, not at least %2").arg(fields.size()).arg(kFixedColumns));
        bool indexRead = false;
        if (fields.at(0).toInt(&indexRead) != index || !indexRead)
            return fail(where + QStringLiteral("index is not %1").arg(index));
        const std::optional<double> time = numberOf(fields.at(kTimeColumn));
        if (!time)
            return fail(where + QStringLiteral("time_s is not a number"));
        const std::optional<double> volts = numberOf(fields.at(voltsColumn));
        if (!volts)
            return fail(where + QStringLiteral("ch%1_V is not a number").arg(channel));
        times.push_back(*time);
        reference.volts.push_back(*volts);
    }
    if (times.size() < 2)
        return fail(QStringLiteral("fewer than two rows"));
    // The rows must be evenly spaced in time, as an export's are: the reference keeps one
    // interval, not a time per sample.
    const double interval = (times.back() - times.front()) / double(times.size() - 1);
    if (!(interval > 1e-15 && interval < 1e9))
        return fail(QStringLiteral("time_s does not rise"));
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (std::fabs(times[i] - times[i - 1] - interval) > interval * 1e-6)
            return fail(QStringLiteral("row %1: time_s is not evenly spaced").arg(i));
    }
    reference.sampleInterval = interval;
    reference.firstSampleTime = times.front();
    return reference;
}

} // namespace ReferenceCsv
