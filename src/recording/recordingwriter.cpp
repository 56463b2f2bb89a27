// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recording/recordingwriter.h"

#include "identity/appidentity.h"
#include "instrument/instrumentfacts.h"
#include "recording/recordingformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTime>
#include <QVariant>
#include <QWaitCondition>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

// Writes a live recording to an SQLite file without making its callers wait for the disk. Calls on
// the owner's side become Items pushed to a queue in Shared, under its mutex; a Worker on its own
// thread swaps the queue out once an interval and writes it in one transaction. start() blocks
// until the Worker reports that the file exists. The Worker reports back through calls queued to
// the owner's thread, tagged with a run number so that those of an earlier run are ignored.
// However a run ends, finish() joins the thread and sends the closing signals.
struct RecordingWriter::Item
{
    enum class Kind { Refresh, Settings, LinkLost, LinkRestored };
    Kind kind = Kind::Refresh;
    // Wall-clock milliseconds since the epoch, so it can be compared with m_startMs plus the
    // duration limit.
    qint64 atMs = 0;
    QByteArray header;
    QByteArray offset;
    QByteArray ch1;
    QByteArray ch2;
    QByteArray settingsJson;
    // Filled for Refresh, where it picks the instrument row, and for LinkRestored, where it
    // becomes the event's detail.
    QString identity;
};

// What the caller's thread and the worker share, under the mutex.
struct RecordingWriter::Shared
{
    QMutex mutex;
    // Shared by both directions: start() waits on it for startDone, the worker for stopRequested
    // or a timeout. Each waiter therefore rechecks its own condition after waking.
    QWaitCondition wake;
    std::vector<Item> queue;
    bool accepting = false;     // the calls queue; false once the worker has ended
    bool stopRequested = false; // stop() asks the worker to commit and close
    // start()'s handshake: the file created (or why not).
    bool startDone = false;
    QString startError;
    // How the worker ended, and what it left.
    std::optional<StopReason> endReason;
    // Set together with endReason and lastProgress in one locked step by end(), and read by
    // finish() after the join.
    QString endMessage;
    Progress lastProgress;
};

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Qt binds a null byte array as SQL NULL; an empty answer is an empty blob.
QByteArray blob(const QByteArray &bytes)
{
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}

// The counterpart of blob() for strings: a null QString would also be bound as SQL NULL, so it
// becomes an empty text.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// A -wal that does not exist adds 0, because QFileInfo gives size 0 for a missing file. The sum
// therefore holds both during the run and after the -wal has been folded in.
qint64 fileBytes(const QString &path)
{
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

// Connection names are global to the process, and adding a second connection under a name in use
// would replace the first. The counter is atomic because writers may be started from different
// threads.
std::atomic<quint64> connectionCount{0};

} // namespace

// The writer's thread: the only user of its database connection.
class RecordingWriter::Worker
{
public:
    // Runs on the thread that calls start(), so it only stores values. The connection is opened in
    // run(), since a QSqlDatabase may be used only from the thread that created it.
    Worker(RecordingWriter *owner, std::shared_ptr<Shared> shared, QString path, QString identity,
           Options options, quint64 run)
        : m_owner(owner), m_shared(std::move(shared)), m_path(std::move(path)),
          m_identity(std::move(identity)), m_options(options), m_run(run),
          m_connection(QStringLiteral("larkvane-recording-writer-%1").arg(++connectionCount))
    {}

    // The body of the thread. It publishes the outcome of create() before entering loop(), since
    // start() is blocked on that outcome.
    void run()
    {
        // Two clocks on purpose: m_clock is monotonic and drives commits and the duration limit,
        // while m_startMs is wall time, for the stored start and for comparison with the items'
        // times.
        m_clock.start();
        m_startMs = QDateTime::currentMSecsSinceEpoch();
        const bool created = create();
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->startDone = true;
            // Set in the same locked step as startDone, so start() can read accepting as the
            // result of creation.
            m_shared->accepting = created;
            if (!created)
                m_shared->startError = m_error;
            m_shared->wake.wakeAll();
        }
        if (created)
            loop();
        // Needed when create() failed; after loop() it finds nothing left to do, because end() has
        // already closed the connection.
        close();
    }

private:
    bool exec(QSqlQuery &query)
    {
        if (query.exec())
            return true;
        return failWith(query.lastError());
    }
    bool exec(const QString &statement)
    {
        QSqlQuery query(database());
        if (query.exec(statement))
            return true;
        return failWith(query.lastError());
    }
    // Returns false in every case, so callers can write "return failWith(...)" or chain
    // "failWith(...) || rollback()". The text is kept in m_error before any rollback can change
    // the connection's last error.
    bool failWith(const QSqlError &error)
    {
        m_error = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("RecordingWriter", "unknown error");
        return false;
    }
    // The false keeps this lookup from reopening a closed connection. A handle is fetched for each
    // use rather than stored, because removeDatabase() needs all of them gone.
    QSqlDatabase database() const { return QSqlDatabase::database(m_connection, false); }

    // Sets the journal and sync modes first, as SQLite does not let them change inside a
    // transaction, then writes the layout, the key rows, the started event and the first
    // instrument in one transaction.
    bool create()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_path);
            if (!db.open())
                return failWith(db.lastError());
        }
        QSqlQuery mode(database());
        if (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return failWith(mode.lastError());
        if (!mode.next() ||
            mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            m_error = QCoreApplication::translate(
                "RecordingWriter", "the file system does not allow a write-ahead log");
            return false;
        }
        mode.finish();
        if (!exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
            !exec(
                QStringLiteral("PRAGMA application_id=%1").arg(RecordingFormat::kApplicationId)) ||
            !exec(QStringLiteral("PRAGMA user_version=%1").arg(RecordingFormat::kVersion)))
            return false;
        if (!database().transaction())
            return failWith(database().lastError());
        for (const QString &statement : RecordingFormat::schema()) {
            if (!exec(statement))
                return rollback();
        }
        QSqlQuery key(database());
        key.prepare(QStringLiteral("INSERT INTO recording(key, value) VALUES(?, ?)"));
        const std::pair<QLatin1StringView, QString> keys[] = {
            {RecordingFormat::Key::kProgram, AppIdentity::kApplicationName},
            {RecordingFormat::Key::kProgramVersion, AppIdentity::kApplicationVersion},
            {RecordingFormat::Key::kStarted, RecordingFormat::utcText(m_startMs)},
            {RecordingFormat::Key::kIdentity, text(m_identity)},
            {RecordingFormat::Key::kSamplesPerTrace, QString::number(Instrument::kSamplesPerTrace)},
            {RecordingFormat::Key::kAnswerPrefixBytes,
             QString::number(Instrument::kAnswerPrefixSize)},
            {RecordingFormat::Key::kUnitsPerDivision,
             QString::number(Instrument::kUnitsPerDivision)},
            {RecordingFormat::Key::kSamplesPerDivision,
             QString::number(Instrument::kSamplesPerDivision)},
        };
        for (const auto &[name, value] : keys) {
            key.bindValue(0, QString(name));
            key.bindValue(1, value);
            if (!exec(key))
                return rollback();
        }
        // The statements can be prepared only now, because SQLite resolves table names while
        // preparing and the tables were created just above.
        if (!prepare() || !insertEvent(m_startMs, RecordingFormat::EventKind::Started, {}) ||
            !instrumentId(m_identity))
            return rollback();
        // failWith() returns false, so rollback() always follows it here and its false becomes the
        // result.
        if (!database().commit())
            return failWith(database().lastError()) || rollback();
#ifdef Q_OS_UNIX
        // Remembers the device and inode of the new file; stillThere() compares the path against
        // them after each round of the loop.
        if (::stat(QFile::encodeName(m_path).constData(), &m_file) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
#endif
        return true;
    }

    // A file whose name (or folder) has gone takes commits without complaint and keeps them
    // nowhere anyone can find: that is a failed write too.
    bool stillThere()
    {
#ifdef Q_OS_UNIX
        struct stat named = {};
        // A path that still resolves is not enough. A different file put under the same name has
        // another inode, while this connection would go on writing to the old one.
        if (::stat(QFile::encodeName(m_path).constData(), &named) != 0 ||
            named.st_dev != m_file.st_dev || named.st_ino != m_file.st_ino) {
            m_error = QCoreApplication::translate(
                "RecordingWriter",
                "the file or its folder was removed or replaced while it was being written");
            return false;
        }
#endif
        return true;
    }

    bool rollback()
    {
        database().rollback();
        return false;
    }

    // The statements are prepared once and reused for every row; the members are optional so that
    // close() can destroy them before the connection is removed.
    bool prepare()
    {
        m_insertRefresh.emplace(database());
        m_insertHeader.emplace(database());
        m_insertInstrument.emplace(database());
        m_insertSettings.emplace(database());
        m_insertEvent.emplace(database());
        m_updateRepeats.emplace(database());
        const std::pair<QSqlQuery *, QString> statements[] = {
            {&*m_insertRefresh,
             QStringLiteral("INSERT INTO refreshes(at_ms, header_id, offset_answer, ch1, ch2, "
                            "settings_id, instrument_id) VALUES(?, ?, ?, ?, ?, ?, ?)")},
            {&*m_insertHeader, QStringLiteral("INSERT INTO headers(answer) VALUES(?)")},
            {&*m_insertInstrument, QStringLiteral("INSERT INTO instruments(identity) VALUES(?)")},
            {&*m_insertSettings, QStringLiteral("INSERT INTO settings(at_ms, json) VALUES(?, ?)")},
            {&*m_insertEvent,
             QStringLiteral("INSERT INTO events(at_ms, kind, detail) VALUES(?, ?, ?)")},
            {&*m_updateRepeats,
             QStringLiteral("UPDATE refreshes SET repeats = ?, last_repeat_ms = ? WHERE id = ?")},
        };
        for (const auto &[query, statement] : statements) {
            if (!query->prepare(statement))
                return failWith(query->lastError());
        }
        return true;
    }

    bool insertEvent(qint64 atMs, RecordingFormat::EventKind kind, const QString &detail)
    {
        m_insertEvent->bindValue(0, atMs);
        m_insertEvent->bindValue(1, RecordingFormat::eventKindText(kind));
        // A null detail is stored as SQL NULL, an empty one as empty text. LinkRestored passes its
        // identity through text(), so its detail is never NULL.
        m_insertEvent->bindValue(2, detail.isNull() ? QVariant() : QVariant(detail));
        return exec(*m_insertEvent);
    }

    // The instrument's row, added when new; 0 on a write error.
    qint64 instrumentId(const QString &identity)
    {
        // Each identity is inserted at most once per run; later refreshes take its id from this
        // map.
        const auto it = m_instruments.constFind(identity);
        if (it != m_instruments.constEnd())
            return *it;
        m_insertInstrument->bindValue(0, text(identity));
        if (!exec(*m_insertInstrument))
            return 0;
        const qint64 id = m_insertInstrument->lastInsertId().toLongLong();
        m_instruments.insert(identity, id);
        return id;
    }

    // The header's row: one of the last few headers stored (a header rarely changes, and
    // then mostly back and forth), else a new row; 0 on a write error.
    qint64 headerId(const QByteArray &answer)
    {
        for (qsizetype i = 0; i < m_headers.size(); ++i) {
            if (m_headers.at(i).first == answer) {
                // Moving the match to the front keeps the list in order of use. With headers A and
                // B alternating, the wanted one sits at index 1 and moves to 0 each time, so
                // neither reaches the end, where entries are dropped.
                if (i > 0)
                    m_headers.move(i, 0);
                return m_headers.first().second;
            }
        }
        m_insertHeader->bindValue(0, blob(answer));
        if (!exec(*m_insertHeader))
            return 0;
        const qint64 id = m_insertHeader->lastInsertId().toLongLong();
        m_headers.prepend({answer, id});
        if (m_headers.size() > kHeadersRemembered)
            m_headers.removeLast();
        return id;
    }

    // Writes the running count of skipped repeats to the last stored row. The count is not reset
    // here: 10 repeats in one commit and 5 more in the next give repeats = 10, then 15, on the
    // same row.
    bool flushRepeats()
    {
        if (!m_repeatsDirty)
            return true;
        m_updateRepeats->bindValue(0, m_lastRepeats);
        m_updateRepeats->bindValue(1, m_lastRepeatMs);
        m_updateRepeats->bindValue(2, m_lastId);
        m_repeatsDirty = false;
        return exec(*m_updateRepeats);
    }

    // Either counts the item as a repeat of the last stored refresh or stores a new row. With
    // skipRepeats on, waveforms A A A B give counted 4, stored 2 and captures 2, and A's row gets
    // repeats = 2.
    bool writeRefresh(const Item &item, Progress &counts)
    {
        ++counts.counted;
        // m_lastId is 0 until a refresh has been stored, so the first one counts as new even if
        // both its waveforms are empty.
        const bool sameWaves = m_lastId != 0 && item.ch1 == m_lastCh1 && item.ch2 == m_lastCh2;
        // Another identity forces a new row even for equal waveforms, since the row names its
        // instrument. Header, offset and settings are not compared.
        if (m_options.skipRepeats && sameWaves && item.identity == m_lastIdentity) {
            ++m_lastRepeats;
            m_lastRepeatMs = item.atMs;
            m_repeatsDirty = true;
            return true;
        }
        // Must come before m_lastId moves on: the pending count belongs to the previous row, and
        // the fields below are about to be overwritten.
        if (!flushRepeats())
            return false;
        const qint64 header = headerId(item.header);
        // A failed header passes on as 0 without trying the instrument, so one test covers both.
        const qint64 instrument = header ? instrumentId(item.identity) : 0;
        if (!instrument)
            return false;
        m_insertRefresh->bindValue(0, item.atMs);
        m_insertRefresh->bindValue(1, header);
        m_insertRefresh->bindValue(2, blob(item.offset));
        m_insertRefresh->bindValue(3, blob(item.ch1));
        m_insertRefresh->bindValue(4, blob(item.ch2));
        // Points at the settings in force at this place in the queue, or NULL when none have been
        // noted. It relies on items being written in the order they were queued.
        m_insertRefresh->bindValue(5, m_settingsId ? QVariant(m_settingsId) : QVariant());
        m_insertRefresh->bindValue(6, instrument);
        if (!exec(*m_insertRefresh))
            return false;
        ++counts.stored;
        // Counts changes of waveform, not rows: with skipRepeats off, or after a change of
        // identity, an identical pair is stored without adding a capture.
        if (!sameWaves)
            ++counts.captures;
        m_lastId = m_insertRefresh->lastInsertId().toLongLong();
        m_lastCh1 = item.ch1;
        m_lastCh2 = item.ch2;
        m_lastIdentity = item.identity;
        m_lastRepeats = 0;
        m_lastRepeatMs = 0;
        return true;
    }

    bool write(const Item &item, Progress &counts)
    {
        switch (item.kind) {
        case Item::Kind::Refresh:
            return writeRefresh(item, counts);
        case Item::Kind::Settings:
            // Compared with the last settings written, so noting the same ones repeatedly adds no
            // rows and m_settingsId stays valid for the refreshes that follow.
            if (item.settingsJson == m_settingsJson)
                return true;
            m_insertSettings->bindValue(0, item.atMs);
            // Converted to a QString so that the column receives text; a QByteArray would be bound
            // as a blob.
            m_insertSettings->bindValue(1, QString::fromUtf8(item.settingsJson));
            if (!exec(*m_insertSettings))
                return false;
            m_settingsId = m_insertSettings->lastInsertId().toLongLong();
            m_settingsJson = item.settingsJson;
            return true;
        case Item::Kind::LinkLost:
            return insertEvent(item.atMs, RecordingFormat::EventKind::LinkLost, {});
        case Item::Kind::LinkRestored:
            return insertEvent(item.atMs, RecordingFormat::EventKind::LinkRestored,
                               text(item.identity));
        }
        return true;
    }

    // One transaction for everything queued; false (rolled back) on a write error.
    bool commit(const std::vector<Item> &items)
    {
        // Works on a copy, so a rolled-back batch never shows in the reported progress. The cached
        // ids and last-refresh fields are not restored, which is sound only because loop() ends
        // the run after a failed commit.
        Progress counts = m_committed;
        if (!database().transaction())
            return failWith(database().lastError());
        for (const Item &item : items) {
            if (!write(item, counts))
                return rollback();
        }
        // Without this, repeats at the end of a batch would stay in memory until the waveform
        // changed, and a crash would lose them.
        if (!flushRepeats())
            return rollback();
        if (!database().commit()) {
            failWith(database().lastError());
            return rollback();
        }
        m_committed = counts;
        return true;
    }

    Progress progressNow() const
    {
        Progress progress = m_committed;
        progress.fileBytes = fileBytes(m_path);
        progress.elapsedMs = m_clock.elapsed();
        return progress;
    }

    void post(const Progress &progress)
    {
        // The lambda captures copies rather than this, because it runs later on the owner's
        // thread, when the Worker may be gone.
        RecordingWriter *owner = m_owner;
        const quint64 run = m_run;
        QMetaObject::invokeMethod(
            owner,
            [owner, run, progress] {
                // Drops progress from an earlier run, and progress still in the event queue when
                // finish() has cleared m_thread, so that none is sent after stopped().
                if (owner->m_run != run || !owner->m_thread)
                    return;
                owner->m_progress = progress;
                emit owner->progress(progress);
            },
            Qt::QueuedConnection);
    }

    // Each round waits, takes the queue, commits it, checks the file, reports, and then tests the
    // reasons to end. These tests follow the commit, so what was taken is in the file before the
    // stopped event.
    void loop()
    {
        // At least 1 ms, so a zero or negative option cannot turn the wait into a busy loop.
        const qint64 interval = qMax(1, m_options.commitIntervalMs);
        qint64 nextCommit = interval;
        for (;;) {
            std::vector<Item> items;
            bool stopNow = false;
            {
                QMutexLocker lock(&m_shared->mutex);
                while (!m_shared->stopRequested) {
                    qint64 wait = nextCommit - m_clock.elapsed();
                    // The nearer deadline wins. With an interval of 1000 and a limit of 2500, the
                    // third wait is cut to about 500 ms.
                    if (m_options.maxDurationMs > 0)
                        wait = qMin(wait, m_options.maxDurationMs - m_clock.elapsed());
                    if (wait <= 0)
                        break;
                    // Releases the mutex while waiting, so calls can queue. Queuing does not wake
                    // the worker; only a stop request or the deadline does, which is what groups
                    // refreshes into one transaction.
                    m_shared->wake.wait(&m_shared->mutex, QDeadlineTimer(wait));
                }
                // Swapping keeps the lock short, with the database work done outside it. Reading
                // stopRequested under the same lock ensures that everything queued before stop()
                // is in this last batch.
                items.swap(m_shared->queue);
                stopNow = m_shared->stopRequested;
            }
            const bool durationReached =
                m_options.maxDurationMs > 0 && m_clock.elapsed() >= m_options.maxDurationMs;
            if (durationReached) {
                // What came after the longest duration is not part of the recording.
                const qint64 endMs = m_startMs + m_options.maxDurationMs;
                items.erase(std::remove_if(items.begin(), items.end(),
                                           [endMs](const Item &item) { return item.atMs > endMs; }),
                            items.end());
            }
            // An empty batch opens no transaction, but the file is still checked. After a failed
            // commit stillThere() is not called, so m_error keeps the database's reason.
            if ((!items.empty() && !commit(items)) || !stillThere()) {
                end(StopReason::WriteError,
                    QCoreApplication::translate("RecordingWriter", "The recording %1 stopped: %2")
                        .arg(shown(m_path), m_error));
                return;
            }
            // Counted from the end of the commit, so slow disks do not cause back-to-back commits:
            // one that ends at 1030 ms with a 1000 ms interval puts the next at 2030.
            nextCommit = m_clock.elapsed() + interval;
            const Progress progress = progressNow();
            post(progress);
            if (stopNow) {
                endCleanly(
                    StopReason::Requested,
                    QCoreApplication::translate("RecordingWriter", "The recording %1 is complete.")
                        .arg(shown(m_path)));
                return;
            }
            if (durationReached) {
                endCleanly(
                    StopReason::DurationLimit,
                    QCoreApplication::translate(
                        "RecordingWriter", "The recording %1 stopped at its longest duration, %2.")
                        .arg(shown(m_path), QTime(0, 0)
                                                .addMSecs(int(m_options.maxDurationMs % 86400000))
                                                .toString(QStringLiteral("HH:mm:ss"))));
                return;
            }
            // Tested only after a commit, so the file can pass the limit by up to one batch, plus
            // the stopped event.
            if (m_options.maxBytes > 0 && progress.fileBytes >= m_options.maxBytes) {
                endCleanly(StopReason::SizeLimit,
                           QCoreApplication::translate(
                               "RecordingWriter",
                               "The recording %1 stopped at its largest size, %2 bytes.")
                               .arg(shown(m_path))
                               .arg(m_options.maxBytes));
                return;
            }
        }
    }

    // A "stopped" event, the -wal folded in.
    void endCleanly(StopReason reason, const QString &message)
    {
        // The event gets a transaction of its own after the last batch; if it fails, the run ends
        // as a WriteError, but the batches before it stay committed.
        const bool written = database().transaction() &&
                             insertEvent(QDateTime::currentMSecsSinceEpoch(),
                                         RecordingFormat::EventKind::Stopped, {}) &&
                             database().commit();
        if (!written) {
            // insertEvent() records its own error, while a failed transaction() or commit() does
            // not, so the text is fetched here, before rollback() can replace it.
            if (m_error.isEmpty())
                m_error = database().lastError().text();
            rollback();
            end(StopReason::WriteError,
                QCoreApplication::translate("RecordingWriter", "The recording %1 stopped: %2")
                    .arg(shown(m_path), m_error));
            return;
        }
        // A checkpoint that cannot finish leaves the -wal beside the file: still readable.
        QSqlQuery(database()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        end(reason, message);
    }

    // The single way out of loop(). It closes the database first, so that the final size is
    // measured on the closed file, then publishes the result and asks the owner's thread to call
    // finish().
    void end(StopReason reason, const QString &message)
    {
        close();
        Progress last = m_committed;
        last.fileBytes = fileBytes(m_path);
        last.elapsedMs = m_clock.elapsed();
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->accepting = false;
            // Drops whatever arrived after the last swap; with accepting false under the same
            // lock, nothing can be added behind it.
            m_shared->queue.clear();
            m_shared->endReason = reason;
            m_shared->endMessage = message;
            m_shared->lastProgress = last;
        }
        RecordingWriter *owner = m_owner;
        const quint64 run = m_run;
        QMetaObject::invokeMethod(
            owner,
            [owner, run] {
                // If stop() has already called finish() for this run, the second call finds
                // m_thread null and returns, so stopped() is sent once.
                if (owner->m_run == run)
                    owner->finish();
            },
            Qt::QueuedConnection);
    }

    // The order matters: Qt requires every query and handle of a connection to be gone before
    // removeDatabase(). Safe to call twice, since the second call finds no connection of that
    // name.
    void close()
    {
        m_insertRefresh.reset();
        m_insertHeader.reset();
        m_insertInstrument.reset();
        m_insertSettings.reset();
        m_insertEvent.reset();
        m_updateRepeats.reset();
        if (QSqlDatabase::contains(m_connection)) {
            database().close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    static constexpr qsizetype kHeadersRemembered = 8;

    RecordingWriter *m_owner;
    std::shared_ptr<Shared> m_shared;
    QString m_path;
    QString m_identity;
    Options m_options;
    quint64 m_run;
    QString m_connection;
    // The last failure's text. Failures end the run, so a filled m_error in endCleanly() comes
    // from the step that has just failed.
    QString m_error;
    QElapsedTimer m_clock;
    qint64 m_startMs = 0;
#ifdef Q_OS_UNIX
    struct stat m_file = {}; // the file as created
#endif

    std::optional<QSqlQuery> m_insertRefresh;
    std::optional<QSqlQuery> m_insertHeader;
    std::optional<QSqlQuery> m_insertInstrument;
    std::optional<QSqlQuery> m_insertSettings;
    std::optional<QSqlQuery> m_insertEvent;
    std::optional<QSqlQuery> m_updateRepeats;

    QList<std::pair<QByteArray, qint64>> m_headers; // most recently used first
    QHash<QString, qint64> m_instruments;
    qint64 m_settingsId = 0;
    QByteArray m_settingsJson;
    qint64 m_lastId = 0;
    QByteArray m_lastCh1;
    QByteArray m_lastCh2;
    QString m_lastIdentity;
    qint64 m_lastRepeats = 0;
    qint64 m_lastRepeatMs = 0;
    bool m_repeatsDirty = false;
    // What the file is known to hold; replaced only after a successful commit.
    Progress m_committed;
};

RecordingWriter::RecordingWriter(QObject *parent) : QObject(parent)
{
    // Registered so that the signals' arguments can be copied into queued deliveries when a
    // receiver lives on another thread.
    qRegisterMetaType<RecordingWriter::Progress>();
    qRegisterMetaType<RecordingWriter::StopReason>();
}

RecordingWriter::~RecordingWriter()
{
    // Joins the thread while the object is still whole. Calls that the worker has posted and that
    // are still pending are discarded by Qt with the receiver.
    stop();
}

bool RecordingWriter::start(const QString &path, const QString &identity, const Options &options)
{
    if (m_thread) {
        m_error =
            QCoreApplication::translate("RecordingWriter", "A recording to %1 is already running.")
                .arg(shown(m_path));
        return false;
    }
    m_error.clear();
    m_progress = Progress();
    const QFileInfo file(path);
    // exists() follows links, so a link to a missing target would look like a free name;
    // isSymLink() catches it.
    if (file.exists() || file.isSymLink()) {
        if (!options.overwrite) {
            m_error = QCoreApplication::translate("RecordingWriter", "%1 already exists.")
                          .arg(shown(path));
            return false;
        }
        if (file.isDir() || !QFile::remove(path)) {
            m_error = QCoreApplication::translate("RecordingWriter",
                                                  "%1 already exists and cannot be replaced.")
                          .arg(shown(path));
            return false;
        }
    }
    // What a killed writer may have left beside an older file of that name.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));

    m_path = path;
    // A fresh Shared for each run, so no flag or queued item carries over. The worker holds its
    // own reference to it.
    m_shared = std::make_shared<Shared>();
    ++m_run;
    auto worker = std::make_shared<Worker>(this, m_shared, path, identity, options, m_run);
    // The lambda's copy of the pointer keeps the Worker alive for as long as the thread runs it.
    m_thread = QThread::create([worker] { worker->run(); });
    m_thread->setObjectName(QStringLiteral("recording writer"));
    m_thread->start();

    QMutexLocker lock(&m_shared->mutex);
    // The flag is tested before waiting because the worker may have finished creating the file,
    // and sent its wake-up, before this thread took the mutex.
    while (!m_shared->startDone)
        m_shared->wake.wait(&m_shared->mutex);
    if (m_shared->accepting)
        return true;
    const QString reason = m_shared->startError;
    lock.unlock();
    // On failure no finish() is posted, so the thread is joined here. Its connection is closed by
    // the time start() returns, and no signal is sent.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_error = QCoreApplication::translate("RecordingWriter", "Cannot create the recording %1: %2")
                  .arg(shown(path), reason);
    return false;
}

// Blocks the caller until the last batch and the stopped event are written. If the worker has
// already ended by itself, the request has no effect and finish() reports the worker's own reason.
void RecordingWriter::stop()
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->stopRequested = true;
        m_shared->wake.wakeAll();
    }
    finish();
}

void RecordingWriter::finish()
{
    if (!m_thread)
        return;
    // Must come before the result is read and the thread deleted; end() posts its call while the
    // thread is still running.
    m_thread->wait();
    delete m_thread;
    // Cleared before the signals go out, so a connected slot sees isRecording() false and may call
    // start() again.
    m_thread = nullptr;
    StopReason reason = StopReason::Requested;
    QString message;
    {
        QMutexLocker lock(&m_shared->mutex);
        reason = m_shared->endReason.value_or(StopReason::Requested);
        message = m_shared->endMessage;
        // Replaces the last posted progress, whose queued delivery may have been dropped, with the
        // final counts and file size.
        m_progress = m_shared->lastProgress;
    }
    if (reason == StopReason::WriteError)
        m_error = message;
    emit progress(m_progress);
    if (reason == StopReason::WriteError)
        emit failed(message);
    emit stopped(reason, message);
}

bool RecordingWriter::isRecording() const
{
    return m_thread != nullptr;
}

void RecordingWriter::queue(Item &&item)
{
    // Null until the first start(). After a run Shared stays in place, and accepting = false turns
    // calls away.
    if (!m_shared)
        return;
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->accepting)
        m_shared->queue.push_back(std::move(item));
}

void RecordingWriter::append(const CycleSnapshot &cycle)
{
    Item item;
    item.kind = Item::Kind::Refresh;
    // The time of receipt is preferred because the item may be queued later than it arrived.
    item.atMs = cycle.receivedAt.isValid() ? cycle.receivedAt.toMSecsSinceEpoch()
                                           : QDateTime::currentMSecsSinceEpoch();
    item.header = cycle.headerAnswer;
    item.offset = cycle.offsetAnswer;
    item.ch1 = cycle.data1;
    item.ch2 = cycle.data2;
    item.identity = cycle.identity;
    queue(std::move(item));
}

void RecordingWriter::noteSettings(const InstrumentSettings::Snapshot &settings)
{
    // Turned into JSON on the caller's thread, so the worker can detect a change by comparing
    // bytes.
    noteSettingsJson(RecordingFormat::settingsJson(settings));
}

void RecordingWriter::noteSettingsJson(const QByteArray &json)
{
    Item item;
    item.kind = Item::Kind::Settings;
    item.atMs = QDateTime::currentMSecsSinceEpoch();
    item.settingsJson = json;
    queue(std::move(item));
}

void RecordingWriter::noteLinkLost()
{
    Item item;
    item.kind = Item::Kind::LinkLost;
    item.atMs = QDateTime::currentMSecsSinceEpoch();
    queue(std::move(item));
}

void RecordingWriter::noteLinkRestored(const QString &identity)
{
    Item item;
    item.kind = Item::Kind::LinkRestored;
    item.atMs = QDateTime::currentMSecsSinceEpoch();
    item.identity = identity;
    queue(std::move(item));
}
