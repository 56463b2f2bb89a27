// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recording/recordingreader.h"

#include "instrument/instrumentfacts.h"
#include "refresh/refreshcycle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace {

// Opens a recording's SQLite file read-only and rebuilds its frames one at a time. open() goes
// from the file's first bytes to the connection and its restrictions, the application id and
// version, the layout and then the contents, each step relying on the ones before. It keeps the
// refresh index, events and info in members and derives the gaps from them; frame(), identityAt()
// and settingsAt() later fetch single rows through prepared statements held in Database. A failure
// while opening goes through fail(), which drops all of this and keeps the path and the message.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// No answer of the instrument is longer than one read takes; a longer blob is not read at all.
constexpr qint64 kLongestAnswer = Instrument::kReadBufferSize;
// Texts from the file are cut to this many characters (an identity, a settings object).
constexpr int kLongestText = 4096;
// A settings text longer than this is skipped whole and not cut, because part of a JSON object
// would not parse.
constexpr int kLongestSettings = 65536;
// A stretch without refreshes shorter than this is never a pause.
constexpr qint64 kShortestPauseMs = 2000;

// Numbers the connections of all readers in the process. Qt keeps connections in one registry by
// name, and adding a name a second time replaces the first connection, so each open() takes a
// fresh number.
std::atomic<quint64> connectionCount{0};

QString errorText(const QSqlError &error)
{
    // Prefers SQLite's own message, then Qt's general text. The fixed text at the end keeps a
    // message from stopping after its colon.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QCoreApplication::translate("RecordingReader", "unknown error") : text;
}

} // namespace

// Owns the named connection and everything that depends on it. It exists from the middle of open()
// until close(), and its presence is what isOpen() reports.
struct RecordingReader::Database
{
    QString connection;
    // The statements stay empty until open() has finished its checks, then are prepared once and
    // run again with new ids for each lookup.
    std::optional<QSqlQuery> answers;
    std::optional<QSqlQuery> header;
    std::optional<QSqlQuery> identity;
    std::optional<QSqlQuery> settings;
    // The last header read: most frames share it.
    qint64 headerId = -1;
    // Answer and problem belong to the row in headerId; a non-empty problem means the answer
    // cannot be used.
    QByteArray headerAnswer;
    QString headerProblem;

    // Looks the connection up by name on each call, so no handle is stored that would keep it in
    // use. The false stops Qt from opening a closed connection on its own.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // The order matters: Qt wants no query or handle left on a connection when it is removed, so
    // the statements go first, then the database is closed through a temporary handle, then the
    // name is removed.
    ~Database()
    {
        answers.reset();
        header.reset();
        identity.reset();
        settings.reset();
        if (QSqlDatabase::contains(connection)) {
            db().close();
            QSqlDatabase::removeDatabase(connection);
        }
    }
};

RecordingReader::RecordingReader() = default;

RecordingReader::~RecordingReader() = default;

bool RecordingReader::isOpen() const
{
    return m_db != nullptr;
}

// Leaves m_path and m_error alone, so errorString() still answers after a failed open(). Calling
// it with nothing open does no harm.
void RecordingReader::close()
{
    m_db.reset();
    m_info.clear();
    m_entries.clear();
    m_events.clear();
    m_gaps.clear();
}

// The message is set after close(), and the result is always false so that a caller can report and
// leave in one return statement.
bool RecordingReader::fail(const QString &message)
{
    close();
    m_error = message;
    return false;
}

// Takes the path from m_path, so it works in the loading steps, which are not given one. Both
// values go into a single arg() call, which keeps a "%2" inside the path from being replaced by
// the reason.
QString RecordingReader::damaged(const QString &reason) const
{
    return QCoreApplication::translate("RecordingReader", "%1 is damaged: %2")
        .arg(shown(m_path), reason);
}

// The recording open before is closed first, so a failed call leaves nothing open, not the old
// file.
bool RecordingReader::open(const QString &path)
{
    close();
    m_path = path;
    m_error.clear();

    const QFileInfo file(path);
    if (!file.exists())
        return fail(
            QCoreApplication::translate("RecordingReader", "Cannot open %1: there is no such file.")
                .arg(shown(path)));
    if (!file.isFile())
        return fail(
            QCoreApplication::translate("RecordingReader", "Cannot open %1: it is not a file.")
                .arg(shown(path)));
    {
        // SQLite would take an empty file for an empty database.
        QFile raw(path);
        if (!raw.open(QIODevice::ReadOnly))
            return fail(QCoreApplication::translate("RecordingReader", "Cannot open %1: %2")
                            .arg(shown(path), raw.errorString()));
        // The text has 15 characters; the length 16 takes in the terminating zero byte, which is
        // part of SQLite's file header. A file shorter than 16 bytes gives fewer bytes and
        // compares unequal.
        if (raw.read(16) != QByteArray("SQLite format 3", 16))
            return fail(
                QCoreApplication::translate("RecordingReader", "%1 is not a Larkvane recording.")
                    .arg(shown(path)));
    }

    m_db = std::make_unique<Database>();
    m_db->connection = QStringLiteral("larkvane-recording-reader-%1").arg(++connectionCount);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_db->connection);
        db.setDatabaseName(path);
        // Has to be set before open(), since the options take effect only when the connection is
        // made. Read-only also means that a missing file is not created.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return fail(QCoreApplication::translate("RecordingReader", "Cannot open %1: %2")
                            .arg(shown(path), errorText(db.lastError())));
        // Nothing in the file runs with the program's trust: no writes through a damaged
        // schema, no functions with side effects from its views or triggers.
        const QVariant handle = db.driver()->handle();
        // The driver hands out its sqlite3 pointer inside a QVariant. constData() points at that
        // stored pointer, hence the extra dereference, and the type name is compared first because
        // the cast itself checks nothing. Without the pointer the two settings below cannot be
        // made, so opening fails.
        sqlite3 *sqlite = nullptr;
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite = *static_cast<sqlite3 *const *>(handle.constData());
        if (!sqlite ||
            sqlite3_db_config(sqlite, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
            sqlite3_db_config(sqlite, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK)
            return fail(
                QCoreApplication::translate(
                    "RecordingReader", "Cannot open %1: the database cannot be made safe to read.")
                    .arg(shown(path)));
    }
    QSqlQuery pragma(m_db->db());
    // These act on this connection, not on the file. query_only refuses statements that would
    // change the database, and cell_size_check makes SQLite test the cells of a page as it loads
    // it, so damage shows up earlier as an error.
    for (const char *statement :
         {"PRAGMA trusted_schema=OFF", "PRAGMA query_only=ON", "PRAGMA cell_size_check=ON"}) {
        if (!pragma.exec(QLatin1String(statement)))
            return fail(QCoreApplication::translate("RecordingReader", "Cannot open %1: %2")
                            .arg(shown(path), errorText(pragma.lastError())));
    }
    // The first read of the file: where SQLite finds out it is no database at all.
    if (!pragma.exec(QStringLiteral("PRAGMA application_id")) || !pragma.next())
        return fail(QCoreApplication::translate("RecordingReader", "Cannot open %1: %2")
                        .arg(shown(path), errorText(pragma.lastError())));
    // SQLite leaves this number at 0 unless a program sets it, so an ordinary database is turned
    // away here, before its tables are looked at.
    if (pragma.value(0).toLongLong() != RecordingFormat::kApplicationId)
        return fail(
            QCoreApplication::translate("RecordingReader", "%1 is not a Larkvane recording.")
                .arg(shown(path)));
    if (!pragma.exec(QStringLiteral("PRAGMA user_version")) || !pragma.next())
        return fail(damaged(errorText(pragma.lastError())));
    const qint64 version = pragma.value(0).toLongLong();
    // Tested before the layout, so that a newer file is reported as newer and not as damaged. With
    // kVersion at 1, a 2 ends here, a 0 (SQLite's default) or a negative number fails the next
    // test, and 1 alone goes on.
    if (version > RecordingFormat::kVersion)
        return fail(QCoreApplication::translate(
                        "RecordingReader",
                        "%1 was written by a newer Larkvane (recording format %2; this version "
                        "reads format %3 and older).")
                        .arg(shown(path))
                        .arg(version)
                        .arg(RecordingFormat::kVersion));
    if (version < 1)
        return fail(damaged(
            QCoreApplication::translate("RecordingReader", "it has no recording format number")));
    pragma.finish();

    // Each of these has already called fail() when it returns false, so the message is set and the
    // database closed.
    if (!checkLayout() || !loadInfo() || !loadEvents() || !loadIndex())
        return false;
    // Needs both the events and the index, so it comes after all loading.
    findGaps();

    // Forward-only has to be set before a statement is prepared. It spares Qt from caching rows,
    // and each lookup reads one row at most.
    for (auto *query : {&m_db->answers, &m_db->header, &m_db->identity, &m_db->settings}) {
        query->emplace(m_db->db());
        query->value().setForwardOnly(true);
    }
    // Selects three columns per answer: storage type, length, and the bytes only when they are
    // short enough. An oversized blob comes back as NULL with its true length beside it, so it can
    // be reported without being loaded. The three answers of a refresh thus start at columns 0, 3
    // and 6, which frame() relies on.
    const QString answer = QStringLiteral("typeof(%1), length(%1), "
                                          "CASE WHEN length(%1) <= %2 THEN %1 END");
    const QString longest = QString::number(kLongestAnswer);
    const bool prepared =
        m_db->answers->prepare(QStringLiteral("SELECT %1, %2, %3 FROM refreshes WHERE id = ?")
                                   .arg(answer.arg(QStringLiteral("offset_answer"), longest),
                                        answer.arg(QStringLiteral("ch1"), longest),
                                        answer.arg(QStringLiteral("ch2"), longest))) &&
        m_db->header->prepare(QStringLiteral("SELECT %1 FROM headers WHERE id = ?")
                                  .arg(answer.arg(QStringLiteral("answer"), longest))) &&
        m_db->identity->prepare(
            QStringLiteral("SELECT substr(CAST(identity AS TEXT), 1, %1) FROM instruments "
                           "WHERE id = ?")
                .arg(kLongestText)) &&
        m_db->settings->prepare(QStringLiteral("SELECT CASE WHEN typeof(json) = 'text' AND "
                                               "length(json) <= %1 THEN json END FROM settings "
                                               "WHERE id = ?")
                                    .arg(kLongestSettings));
    if (!prepared)
        return fail(damaged(errorText(m_db->answers->lastError())));
    return true;
}

bool RecordingReader::checkLayout()
{
    QSqlQuery query(m_db->db());
    query.setForwardOnly(true);
    for (const RecordingFormat::Table &table : RecordingFormat::tables()) {
        query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE "
                                     "(SELECT type FROM sqlite_schema WHERE name = ?) = 'table'"));
        query.addBindValue(table.name);
        query.addBindValue(table.name);
        if (!query.exec())
            return fail(damaged(errorText(query.lastError())));
        QSet<QString> columns;
        while (query.next())
            columns.insert(query.value(0).toString());
        if (columns.isEmpty())
            return fail(
                damaged(QCoreApplication::translate("RecordingReader", "it has no table \"%1\"")
                            .arg(table.name)));
        // Only the presence of a column is checked, not its declared type; SQLite can store
        // another type than declared, so the values are tested or converted where they are read.
        for (const QString &column : table.columns) {
            if (!columns.contains(column))
                return fail(damaged(QCoreApplication::translate(
                                        "RecordingReader", "its table \"%1\" has no column \"%2\"")
                                        .arg(table.name, column)));
        }
    }
    return true;
}

bool RecordingReader::loadInfo()
{
    QSqlQuery query(m_db->db());
    query.setForwardOnly(true);
    // The casts turn whatever is stored into text, and the limits bound the memory a file can
    // claim: 1000 rows, 256 characters a key and kLongestText a value.
    if (!query.exec(QStringLiteral("SELECT substr(CAST(key AS TEXT), 1, 256), "
                                   "substr(CAST(value AS TEXT), 1, %1) FROM recording LIMIT 1000")
                        .arg(kLongestText)))
        return fail(damaged(errorText(query.lastError())));
    while (query.next())
        m_info.insert(query.value(0).toString(), query.value(1).toString());
    // next() gives false at the end of the rows and on a read error alike, so the error has to be
    // asked for after the loop. Without this a damaged table would pass as a shorter one.
    if (query.lastError().isValid())
        return fail(damaged(errorText(query.lastError())));
    return true;
}

bool RecordingReader::loadEvents()
{
    QSqlQuery query(m_db->db());
    query.setForwardOnly(true);
    // The order by time is needed by findGaps(), which looks for a link's return among the events
    // after its loss. The id settles events of the same millisecond.
    if (!query.exec(QStringLiteral("SELECT at_ms, substr(CAST(kind AS TEXT), 1, 64), "
                                   "substr(CAST(detail AS TEXT), 1, %1) FROM events "
                                   "ORDER BY at_ms, id")
                        .arg(kLongestText)))
        return fail(damaged(errorText(query.lastError())));
    while (query.next()) {
        Event event;
        event.atMs = query.value(0).toLongLong();
        event.kindText = query.value(1).toString();
        // An unknown kind gives nullopt but the event is kept, with its text for display.
        event.kind = RecordingFormat::eventKindFromText(event.kindText);
        event.detail = query.value(2).toString();
        m_events.append(event);
    }
    if (query.lastError().isValid())
        return fail(damaged(errorText(query.lastError())));
    return true;
}

bool RecordingReader::loadIndex()
{
    QSqlQuery query(m_db->db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, at_ms, header_id, settings_id, instrument_id, "
                                   "repeats, last_repeat_ms FROM refreshes ORDER BY id")))
        return fail(damaged(errorText(query.lastError())));
    while (query.next()) {
        Entry entry;
        entry.id = query.value(0).toLongLong();
        entry.atMs = query.value(1).toLongLong();
        entry.headerId = query.value(2).toLongLong();
        // A NULL converts to 0, which settingsAt() takes to mean that no settings were noted.
        entry.settingsId = query.value(3).toLongLong();
        entry.instrumentId = query.value(4).toLongLong();
        // A negative count in the file is raised to 0, so it cannot lower the sum in
        // countedRefreshes().
        entry.repeats = qMax<qint64>(0, query.value(5).toLongLong());
        entry.lastRepeatMs = query.value(6).toLongLong();
        m_entries.push_back(entry);
    }
    if (query.lastError().isValid())
        return fail(damaged(errorText(query.lastError())));
    return true;
}

// Works on members alone, without the database. Losses are collected first because the search for
// pauses skips stretches they already explain.
void RecordingReader::findGaps()
{
    m_gaps.clear();
    const qint64 endMs = m_entries.empty() ? 0 : m_entries.back().atMs;
    // The link's losses: to its return, else to the next refresh, else to the end.
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        if (m_events.at(i).kind != RecordingFormat::EventKind::LinkLost)
            continue;
        const qint64 from = m_events.at(i).atMs;
        // Used when no return follows. A loss after the last refresh gives a gap of zero length at
        // its own time, never a negative one.
        qint64 to = qMax(from, endMs);
        for (qsizetype j = i + 1; j < m_events.size(); ++j) {
            if (m_events.at(j).kind == RecordingFormat::EventKind::LinkRestored) {
                to = m_events.at(j).atMs;
                break;
            }
        }
        // A refresh later than the loss ends the gap if it comes before the noted return: lost at
        // 10000, restored at 14000, next refresh at 13000 gives 10000 to 13000. The binary search
        // needs the entries in ascending time.
        const auto next =
            std::upper_bound(m_entries.begin(), m_entries.end(), from,
                             [](qint64 at, const Entry &entry) { return at < entry.atMs; });
        if (next != m_entries.end())
            to = qMin(to, next->atMs);
        m_gaps.append({from, qMax(from, to), Gap::Cause::LinkLost});
    }
    // Pauses: far longer than the typical time between two refreshes.
    if (m_entries.size() >= 2) {
        std::vector<qint64> intervals;
        intervals.reserve(m_entries.size() - 1);
        for (std::size_t i = 1; i < m_entries.size(); ++i) {
            const Entry &before = m_entries[i - 1];
            // Measured from the last skipped repeat when there is one, since the instrument was
            // still answering then. A refresh at 0 repeated until 4000 and followed by one at 9000
            // gives 5000, not 9000.
            intervals.push_back(m_entries[i].atMs - qMax(before.atMs, before.lastRepeatMs));
        }
        // A copy, because nth_element reorders its input while intervals has to stay in step with
        // the entries for the second loop.
        std::vector<qint64> sorted = intervals;
        std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2),
                         sorted.end());
        // The median, so a few long pauses hardly move it. Two entries give at least one interval,
        // so the index is valid; a negative median, from times that run backwards, counts as 0.
        const qint64 typical = qMax<qint64>(0, sorted[sorted.size() / 2]);
        // Intervals of 100, 100, 100 and 5000 have the median 100, so the limit is 2000 and the
        // last one is a pause. With a median of 1000 the limit is 3000.
        const qint64 longest = qMax<qint64>(kShortestPauseMs, 3 * typical);
        for (std::size_t i = 1; i < m_entries.size(); ++i) {
            if (intervals[i - 1] <= longest)
                continue;
            const qint64 to = m_entries[i].atMs;
            // Gives back the start the interval was measured from, be it the earlier refresh or
            // its last repeat.
            const qint64 from = to - intervals[i - 1];
            // Gaps that only touch do not count as overlapping. The cause is tested because pauses
            // found earlier in this loop are in the same list. One overlapping loss drops the
            // whole pause, so the same silence is not listed twice.
            const bool linkLost = std::any_of(m_gaps.begin(), m_gaps.end(), [&](const Gap &gap) {
                return gap.cause == Gap::Cause::LinkLost && gap.fromMs < to && gap.toMs > from;
            });
            if (!linkLost)
                m_gaps.append({from, to, Gap::Cause::Pause});
        }
    }
    // Pauses were appended behind all losses, so the list has to be put in order of time again.
    std::sort(m_gaps.begin(), m_gaps.end(),
              [](const Gap &a, const Gap &b) { return a.fromMs < b.fromMs; });
}

QString RecordingReader::program() const
{
    return m_info.value(RecordingFormat::Key::kProgram);
}

QString RecordingReader::programVersion() const
{
    return m_info.value(RecordingFormat::Key::kProgramVersion);
}

QString RecordingReader::identity() const
{
    return m_info.value(RecordingFormat::Key::kIdentity);
}

QDateTime RecordingReader::started() const
{
    // A missing or unreadable entry gives an invalid time, which is passed on as a plain
    // QDateTime().
    QDateTime at =
        QDateTime::fromString(m_info.value(RecordingFormat::Key::kStarted), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime() : QDateTime();
}

// Does no range check of its own: entry() uses at(), which throws for an index outside the list, a
// negative one included.
QDateTime RecordingReader::frameTime(int index) const
{
    return QDateTime::fromMSecsSinceEpoch(entry(index).atMs);
}

int RecordingReader::frameAt(const QDateTime &at) const
{
    if (m_entries.empty())
        return -1;
    const qint64 ms = at.toMSecsSinceEpoch();
    // Finds the first frame later than the time, then steps back one. With frames at 100, 200 and
    // 300, a time of 250 gives index 1, and 50 gives -1, raised to 0. Among frames of equal time
    // the last is chosen.
    const auto after =
        std::upper_bound(m_entries.begin(), m_entries.end(), ms,
                         [](qint64 value, const Entry &entry) { return value < entry.atMs; });
    return int(qMax<qsizetype>(0, (after - m_entries.begin()) - 1));
}

qint64 RecordingReader::countedRefreshes() const
{
    qint64 count = 0;
    // Each entry stands for itself and its repeats: repeats of 0, 3 and 1 make 1 + 4 + 2 = 7.
    for (const Entry &entry : m_entries)
        count += 1 + entry.repeats;
    return count;
}

namespace {

// One answer column as selected: typeof, length, the bytes (NULL when too long). Empty with a
// problem when it cannot be an answer.
QByteArray answerColumn(const QSqlQuery &query, int first, const QString &name, QString *problem)
{
    const QString type = query.value(first).toString();
    // Tested apart from the length, because the bytes column is NULL both for a missing answer and
    // for one that is too long.
    if (type == QLatin1String("null")) {
        *problem =
            QCoreApplication::translate("RecordingReader", "its %1 answer is missing").arg(name);
        return {};
    }
    if (type != QLatin1String("blob")) {
        *problem =
            QCoreApplication::translate("RecordingReader", "its %1 answer is not bytes but %2")
                .arg(name, type);
        return {};
    }
    const qint64 length = query.value(first + 1).toLongLong();
    if (length > kLongestAnswer) {
        *problem = QCoreApplication::translate("RecordingReader",
                                               "its %1 answer is %2 bytes, longer than any answer")
                       .arg(name)
                       .arg(length);
        return {};
    }
    const QByteArray bytes = query.value(first + 2).toByteArray();
    // An empty blob is returned as empty but not null. Callers go by the problem text and not by
    // the emptiness of the bytes; the size check in RefreshCycle::read comes later.
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}

} // namespace

// Fetches the screen header, then the three answers, and leaves at the first problem with no
// snapshot set. Although const, it changes the header cache and runs the shared statements through
// m_db, so calls must not overlap.
RecordingReader::Frame RecordingReader::frame(int index) const
{
    Frame frame;
    if (!m_db || index < 0 || index >= frameCount()) {
        // Indexes start at 0 but the message counts from 1, so index 4 is reported as frame 5.
        frame.problem =
            QCoreApplication::translate("RecordingReader", "there is no frame %1").arg(index + 1);
        return frame;
    }
    const Entry &e = entry(index);
    const auto broken = [&frame](const QSqlError &error) {
        frame.problem = QCoreApplication::translate("RecordingReader", "the file is damaged: %1")
                            .arg(errorText(error));
        return frame;
    };

    // The screen header, kept while frames share it.
    if (e.headerId != m_db->headerId) {
        QSqlQuery &query = *m_db->header;
        query.bindValue(0, e.headerId);
        if (!query.exec())
            return broken(query.lastError());
        m_db->headerProblem.clear();
        m_db->headerAnswer.clear();
        if (query.next())
            m_db->headerAnswer =
                answerColumn(query, 0, QStringLiteral("screen header"), &m_db->headerProblem);
        else if (query.lastError().isValid())
            return broken(query.lastError());
        else
            m_db->headerProblem = QCoreApplication::translate(
                                      "RecordingReader", "its screen header (row %1) is missing")
                                      .arg(e.headerId);
        query.finish();
        // Remembered for a missing or unusable header too, so further frames that name this row
        // report the same problem without another query.
        m_db->headerId = e.headerId;
    }
    if (!m_db->headerProblem.isEmpty()) {
        frame.problem = m_db->headerProblem;
        return frame;
    }

    QSqlQuery &query = *m_db->answers;
    query.bindValue(0, e.id);
    if (!query.exec())
        return broken(query.lastError());
    if (!query.next()) {
        if (query.lastError().isValid())
            return broken(query.lastError());
        frame.problem = QCoreApplication::translate("RecordingReader", "its row is gone");
        return frame;
    }
    QString problem;
    // The first problem wins: once one is set, the later columns are not looked at and cannot
    // overwrite it.
    const QByteArray offset = answerColumn(query, 0, QStringLiteral("offset"), &problem);
    const QByteArray ch1 =
        problem.isEmpty() ? answerColumn(query, 3, QStringLiteral("CH1"), &problem) : QByteArray();
    const QByteArray ch2 =
        problem.isEmpty() ? answerColumn(query, 6, QStringLiteral("CH2"), &problem) : QByteArray();
    query.finish();
    if (!problem.isEmpty()) {
        frame.problem = problem;
        return frame;
    }

    const RefreshCycle::Result read = RefreshCycle::read({m_db->headerAnswer, offset, ch1, ch2},
                                                         identityAt(index), frameTime(index));
    // No snapshot means the answers were fetched but rejected by the reading, so the sizes it
    // found go into the message.
    if (!read.snapshot) {
        frame.problem =
            QCoreApplication::translate("RecordingReader",
                                        "its waveform answers are %1 and %2 bytes, not %3 each")
                .arg(read.ch1Size)
                .arg(read.ch2Size)
                .arg(Instrument::kWaveformAnswerSize);
        return frame;
    }
    frame.snapshot = read.snapshot;
    return frame;
}

// A missing row or a failed query gives an empty text and no error, so a frame can still be read
// when its instrument is unknown.
QString RecordingReader::identityAt(int index) const
{
    if (!m_db || index < 0 || index >= frameCount())
        return {};
    QSqlQuery &query = *m_db->identity;
    query.bindValue(0, entry(index).instrumentId);
    QString identity;
    if (query.exec() && query.next())
        identity = query.value(0).toString();
    query.finish();
    return identity;
}

QList<std::pair<QString, QString>> RecordingReader::settingsAt(int index) const
{
    if (!m_db || index < 0 || index >= frameCount() || entry(index).settingsId == 0)
        return {};
    QSqlQuery &query = *m_db->settings;
    query.bindValue(0, entry(index).settingsId);
    QByteArray json;
    // A missing row, or a text that was too long or not text, leaves the JSON empty, and
    // settingsFromJson() turns that into an empty list. The conversion is needed because the
    // parser takes UTF-8.
    if (query.exec() && query.next())
        json = query.value(0).toString().toUtf8();
    query.finish();
    return RecordingFormat::settingsFromJson(json);
}
