// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the CSV export of a refresh says, read back as any reader of it would: each column of
// numbers by its name, and the sample rate its head gives (the sample interval's inverse).
struct CsvVolts
{
    QMap<QString, std::vector<double>> columns;
    std::optional<double> sampleRate;

    static CsvVolts read(const QByteArray &csv)
    {
        CsvVolts result;
        QStringList names;
        static const QRegularExpression interval(
            QStringLiteral("^# sample interval: ([0-9.eE+-]+) (s|ms|us|ns|ps),"));
        for (const QString &line : QString::fromUtf8(csv).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('#'))) {
                const QRegularExpressionMatch m = interval.match(line);
                if (m.hasMatch()) {
                    const QString unit = m.captured(2);
                    const double scale = unit == QLatin1String("s")    ? 1
                                         : unit == QLatin1String("ms") ? 1e-3
                                         : unit == QLatin1String("us") ? 1e-6
                                         : unit == QLatin1String("ns") ? 1e-9
                                                                       : 1e-12;
                    result.sampleRate = 1 / (m.captured(1).toDouble() * scale);
                }
                continue;
            }
            if (line.isEmpty())
                continue;
            const QStringList cells = line.split(QLatin1Char(','));
            if (names.isEmpty()) {
                names = cells;
                continue;
            }
            for (int i = 0; i < names.size() && i < cells.size(); ++i)
                result.columns[names.at(i)].push_back(cells.at(i).toDouble());
        }
        return result;
    }
};
