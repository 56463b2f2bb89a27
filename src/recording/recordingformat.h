// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The one home of a recording's file layout (docs/recording-format.md describes it for readers
// in other languages): an SQLite database in WAL mode, recognised by its application id, its
// layout numbered by the user version. The writer creates it from schema(), the reader checks
// a file against tables() before it trusts a single row.
// Pure: no thread, no database connection.

#include "state/instrumentsettings.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace RecordingFormat {

// PRAGMA application_id: "LVRC" read as a big-endian 32-bit number.
inline constexpr qint32 kApplicationId = 0x4C565243;
// PRAGMA user_version: the layout below. A reader refuses a file with a higher number.
inline constexpr int kVersion = 1;
// The file name's extension, without the dot.
inline constexpr QLatin1StringView kSuffix{"lvrec"};

// The statements that create an empty recording, in order (tables and the one index).
const QStringList &schema();

// A table the reader needs, with the columns it reads.
struct Table
{
    QString name;
    QStringList columns;
};
const QList<Table> &tables();

// Keys of the recording table.
namespace Key {
inline constexpr QLatin1StringView kProgram{"program"};
inline constexpr QLatin1StringView kProgramVersion{"program_version"};
inline constexpr QLatin1StringView kStarted{"started"};
inline constexpr QLatin1StringView kIdentity{"identity"};
inline constexpr QLatin1StringView kSamplesPerTrace{"samples_per_trace"};
inline constexpr QLatin1StringView kAnswerPrefixBytes{"answer_prefix_bytes"};
inline constexpr QLatin1StringView kUnitsPerDivision{"units_per_division"};
inline constexpr QLatin1StringView kSamplesPerDivision{"samples_per_division"};
} // namespace Key

// What the events table's kind column holds.
enum class EventKind { Started, Stopped, LinkLost, LinkRestored };
QString eventKindText(EventKind kind);
std::optional<EventKind> eventKindFromText(const QString &text);

// The known settings as the settings table keeps them: one compact JSON object, each setting's
// command header (SettingTable's, the stable name of a setting) to its argument text. Keys
// come sorted, so equal settings give equal texts.
QByteArray settingsJson(const InstrumentSettings::Snapshot &settings);
// The pairs of such a text: the settings table's rows first, in its order, then any header
// this program does not know, sorted. A text that is not a JSON object gives none; members
// whose value is not a string are left out.
QList<std::pair<QString, QString>> settingsFromJson(const QByteArray &json);

// A time as the recording table writes it: UTC, ISO 8601 with milliseconds ("...T14:30:05.250Z").
QString utcText(qint64 msSinceEpoch);

} // namespace RecordingFormat
