// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recording/recordingformat.h"

#include "instrument/settingtable.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace RecordingFormat {

// Holds the layout of a recording's SQLite file as plain data and converts values to and from the
// texts stored in it. schema() gives the statements that build an empty file and tables() names
// the columns a reader depends on, so a column renamed in one has to be renamed in the other. The
// converters for event kinds and settings come in pairs, and the reading half copes with texts the
// writing half did not produce: an unknown kind gives nullopt, malformed settings give an empty
// list.
const QStringList &schema()
{
    // Times are UTC milliseconds since 1970. Answers are kept byte for byte as the instrument
    // sent them, prefixes included; a refresh is read back through the same size check as a
    // live one.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE recording(key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE instruments(id INTEGER PRIMARY KEY, identity TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE headers(id INTEGER PRIMARY KEY, answer BLOB NOT NULL)"),
        QStringLiteral("CREATE TABLE settings(id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, "
                       "json TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE refreshes(id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, "
                       "header_id INTEGER NOT NULL REFERENCES headers(id), "
                       "offset_answer BLOB NOT NULL, ch1 BLOB NOT NULL, ch2 BLOB NOT NULL, "
                       "settings_id INTEGER REFERENCES settings(id), "
                       "instrument_id INTEGER NOT NULL REFERENCES instruments(id), "
                       "repeats INTEGER NOT NULL DEFAULT 0, last_repeat_ms INTEGER)"),
        QStringLiteral("CREATE TABLE events(id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, "
                       "kind TEXT NOT NULL, detail TEXT)"),
    };
    return statements;
}

// Must name only what schema() creates: RecordingReader::checkLayout() refuses a file that lacks a
// table or column listed here, while extra columns in the file pass.
const QList<Table> &tables()
{
    static const QList<Table> list = {
        {QStringLiteral("recording"), {QStringLiteral("key"), QStringLiteral("value")}},
        {QStringLiteral("instruments"), {QStringLiteral("id"), QStringLiteral("identity")}},
        {QStringLiteral("headers"), {QStringLiteral("id"), QStringLiteral("answer")}},
        {QStringLiteral("settings"),
         {QStringLiteral("id"), QStringLiteral("at_ms"), QStringLiteral("json")}},
        {QStringLiteral("refreshes"),
         {QStringLiteral("id"), QStringLiteral("at_ms"), QStringLiteral("header_id"),
          QStringLiteral("offset_answer"), QStringLiteral("ch1"), QStringLiteral("ch2"),
          QStringLiteral("settings_id"), QStringLiteral("instrument_id"), QStringLiteral("repeats"),
          QStringLiteral("last_repeat_ms")}},
        {QStringLiteral("events"),
         {QStringLiteral("id"), QStringLiteral("at_ms"), QStringLiteral("kind"),
          QStringLiteral("detail")}},
    };
    return list;
}

namespace {
struct KindName
{
    EventKind kind;
    QLatin1StringView text;
};
// Both converters walk this one list, so writing and reading agree. A new EventKind needs a line
// here, or eventKindText() gives a null string for it. Changing a text makes the events of
// existing files load with an unknown kind.
constexpr KindName kKindNames[] = {
    {EventKind::Started, QLatin1StringView("started")},
    {EventKind::Stopped, QLatin1StringView("stopped")},
    {EventKind::LinkLost, QLatin1StringView("link-lost")},
    {EventKind::LinkRestored, QLatin1StringView("link-restored")},
};
} // namespace

QString eventKindText(EventKind kind)
{
    for (const KindName &name : kKindNames) {
        if (name.kind == kind)
            return name.text;
    }
    return {};
}

std::optional<EventKind> eventKindFromText(const QString &text)
{
    // The match is exact and case-sensitive: "link-lost" is found, "Link-Lost" is not.
    for (const KindName &name : kKindNames) {
        if (text == name.text)
            return name.kind;
    }
    return std::nullopt;
}

QByteArray settingsJson(const InstrumentSettings::Snapshot &settings)
{
    QJsonObject object;
    for (const auto &[id, value] : settings.values)
        object.insert(QLatin1StringView(SettingTable::row(id).header), value.text);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// With table rows B, A in that order and the object {A: "1", B: "2", C: "3"}, the result is B=2,
// A=1, C=3.
QList<std::pair<QString, QString>> settingsFromJson(const QByteArray &json)
{
    QList<std::pair<QString, QString>> pairs;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Empty or broken input parses to a null document, which is no object either, so it ends here
    // as well.
    if (!document.isObject())
        return pairs;
    const QJsonObject object = document.object();
    QSet<QString> known;
    for (const SettingTable::Row &row : SettingTable::rows()) {
        const QString header = QLatin1StringView(row.header);
        // Noted even when the object lacks the header or holds a non-string there, so the second
        // loop handles unknown headers only.
        known.insert(header);
        const QJsonValue value = object.value(header);
        if (value.isString())
            pairs.append({header, value.toString()});
    }
    // QJsonObject keeps its keys sorted.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key()) && it.value().isString())
            pairs.append({it.key(), it.value().toString()});
    }
    return pairs;
}

// For example, 0 gives "1970-01-01T00:00:00.000Z"; the Z comes from the UTC time spec.
QString utcText(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace RecordingFormat
