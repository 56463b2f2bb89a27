// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recorder/recordinglimit.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <limits>

namespace RecordingLimit {

namespace {

struct Unit
{
    const char *name;
    qint64 factor;
    bool time; // milliseconds rather than bytes
};

constexpr qint64 kKi = 1024;
constexpr std::array kUnits = {
    Unit{"B", 1, false},
    Unit{"kB", 1000, false},
    Unit{"KiB", kKi, false},
    Unit{"MB", 1000 * 1000, false},
    Unit{"MiB", kKi *kKi, false},
    Unit{"GB", 1000 * 1000 * 1000, false},
    Unit{"GiB", kKi *kKi *kKi, false},
    Unit{"TB", qint64(1000) * 1000 * 1000 * 1000, false},
    Unit{"TiB", kKi *kKi *kKi *kKi, false},
    Unit{"s", 1000, true},
    Unit{"min", 60 * 1000, true},
    Unit{"h", 60 * 60 * 1000, true},
    Unit{"d", 24 * 60 * 60 * 1000, true},
};

std::optional<Limit> fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

std::optional<Limit> parse(const QString &text, QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Limit{};
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,15})\s*([A-Za-z]*)$)"));
    const QRegularExpressionMatch match = form.match(trimmed);
    //: %1 is what the user wrote.
    const QString notALimit =
        QCoreApplication::translate("RecordingLimit",
                                    "\"%1\" is no size or time: write a whole number and a unit, "
                                    "such as 2GiB, 500MB, 8h, 90min or 30s")
            .arg(trimmed);
    if (!match.hasMatch())
        return fail(error, notALimit);
    const qint64 number = match.captured(1).toLongLong();
    const QString unitText = match.captured(2);
    const Unit *unit = &kUnits.front();
    if (!unitText.isEmpty()) {
        unit = nullptr;
        for (const Unit &candidate : kUnits) {
            // The units are told apart by case only where it matters (kB, KiB).
            if (unitText.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0) {
                unit = &candidate;
                break;
            }
        }
    }
    if (!unit)
        return fail(error, notALimit);
    if (number == 0)
        return fail(error, QCoreApplication::translate(
                               "RecordingLimit", "A limit of 0 would stop the recording at once"));
    if (number > std::numeric_limits<qint64>::max() / unit->factor)
        return fail(error, notALimit);
    Limit limit;
    (unit->time ? limit.maxDurationMs : limit.maxBytes) = number * unit->factor;
    return limit;
}

QString text(const Limit &limit)
{
    const bool time = limit.maxDurationMs > 0;
    const qint64 value = time ? limit.maxDurationMs : limit.maxBytes;
    if (value <= 0)
        return {};
    // The largest unit of its kind that divides it (of two as large, the binary one).
    for (auto it = kUnits.rbegin(); it != kUnits.rend(); ++it) {
        if (it->time == time && value % it->factor == 0)
            return QString::number(value / it->factor) + QLatin1String(it->name);
    }
    return QString::number(value);
}

} // namespace RecordingLimit
