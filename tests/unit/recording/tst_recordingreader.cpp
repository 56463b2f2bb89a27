// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A recording from outside is untrusted: files that are no recording, of a newer layout,
// damaged or with rows that cannot be refreshes give a message naming the file or a bad frame
// with its reason, never a crash and never a drawn frame. The index, times and pauses.

#include "emulatedrefreshes.h"
#include "recording/recordingformat.h"
#include "recording/recordingreader.h"
#include "recording/recordingwriter.h"
#include "scratchfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {

// Refreshes in a recording made by goodRecording(). Their row ids run from 1 to 6 and the reader's
// frames from 0 to 5, so damage to id = 3 shows in frame 2. The damage rows name ids up to 6 as
// plain numbers, so with a smaller count some of them would change nothing.
constexpr int kFrames = 6;

// Runs statements on a file through a connection of the test's own; empty on success, else
// the error.
QString alter(const QString &path, const QStringList &statements)
{
    QString error;
    {
        // The database and query objects live in this inner block because removeDatabase() must
        // run after they are gone; Qt warns of a connection still in use otherwise.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            // The first failure ends the run and is returned with its statement. No transaction is
            // opened here, so the statements before it stay in effect.
            if (!query.exec(statement)) {
                error = statement + QStringLiteral(": ") + query.lastError().text();
                break;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alter"));
    return error;
}

// The refreshes table again without its NOT NULL constraints, so that a row can hold anything.
const QStringList kLoosenRefreshes = {
    QStringLiteral("ALTER TABLE refreshes RENAME TO strict_refreshes"),
    QStringLiteral("CREATE TABLE refreshes(id INTEGER PRIMARY KEY, at_ms, header_id, "
                   "offset_answer, ch1, ch2, settings_id, instrument_id, repeats, "
                   "last_repeat_ms)"),
    QStringLiteral("INSERT INTO refreshes SELECT * FROM strict_refreshes"),
    QStringLiteral("DROP TABLE strict_refreshes"),
};

// Replaces the whole file: without truncation, the end of a longer old recording would remain
// behind the new bytes.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

// Tests RecordingReader on files from three sources: recordings that RecordingWriter makes here,
// the same recordings damaged afterwards, and seeds written by another program. The damage is done
// to the closed file, through a separate SQLite connection or on its bytes, so the reader meets it
// only when it opens the file. A broken layout must refuse the file as a whole, while a broken row
// must cost only the frames that depend on it.
class TestRecordingReader : public QObject
{
    Q_OBJECT

private slots:
    void untrustedFiles_data();
    void untrustedFiles();
    void framesAndTimes();
    void pausesAreGaps();
    void fuzzSeedsWrittenElsewhere_data();
    void fuzzSeedsWrittenElsewhere();

private:
    // A good recording of kFrames refreshes; its path.
    QString goodRecording(const QString &name);
    ScratchFolder m_scratch;
};

// Writes refreshes 100 ms apart and returns an empty path if the writer cannot start. The writer
// is stopped before the path is handed out, because callers alter or open the file at once.
QString TestRecordingReader::goodRecording(const QString &name)
{
    const QString path = m_scratch.freshFolder(name) + QStringLiteral("/recording.lvrec");
    EmulatedRefreshes instrument;
    RecordingWriter writer;
    if (!writer.start(path, instrument.identity()))
        return QString();
    // Puts settings into the recording, so that the row that breaks their JSON has something to
    // break.
    writer.noteSettings(settingsSnapshot({{SettingTable::Id::Ch1Probe, QStringLiteral("10X")}}));
    for (int i = 0; i < kFrames; ++i)
        writer.append(instrument.next());
    writer.stop();
    return path;
}

void TestRecordingReader::untrustedFiles_data()
{
    using Damage = std::function<QString(const QString &path)>; // empty: done, else error
    // The alias is declared again in untrustedFiles(), where QFETCH must name the same type as
    // this column.
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("openError"); // part of the message; empty: it opens
    QTest::addColumn<int>("badFrame");      // with this frame bad (-1: every frame good, -2: none)
    QTest::addColumn<QString>("problem");   // part of its reason

    // The list is captured by value because the function runs in untrustedFiles(), after this slot
    // has returned and its locals are gone.
    const auto statements = [](QStringList list) {
        return Damage([list](const QString &path) { return alter(path, list); });
    };
    // The table is rebuilt before the damage is done. The copy keeps the ids, so id = 2 is still
    // the same refresh, and the new columns after the id have no declared type, so SQLite stores
    // 42 as an integer and a text as text.
    const auto loosened = [](QStringList list) {
        return Damage([list](const QString &path) { return alter(path, kLoosenRefreshes + list); });
    };
    const auto bytes = [](QByteArray content) {
        return Damage([content](const QString &path) {
            writeBytes(path, content);
            return QString();
        });
    };

    QTest::newRow("intact") << Damage([](const QString &) { return QString(); }) << QString() << -1
                            << QString();
    QTest::newRow("not SQLite at all")
        << bytes("index,time_div\n0,-6\n") << "is not a Larkvane" << -1 << QString();
    QTest::newRow("empty file") << bytes(QByteArray()) << "is not a Larkvane" << -1 << QString();
    // The length of 16 takes in the literal's closing zero byte, which belongs to SQLite's magic.
    // With 84 more bytes the file is as long as SQLite's 100-byte header, so it passes for a
    // database by its start and fails on the rest.
    QTest::newRow("SQLite's magic, then nothing")
        << bytes(QByteArray("SQLite format 3", 16) + QByteArray(84, '\xff')) << "Cannot open" << -1
        << QString();
    // What survives depends on how the pages lie in the file, so the row allows both outcomes;
    // untrustedFiles() treats the word "either" as a mark, not as message text.
    QTest::newRow("truncated to half") << Damage([](const QString &path) {
        QFile file(path);
        if (!file.resize(QFileInfo(path).size() / 2))
            return file.errorString();
        return QString();
    }) << "either" << -1 << QString();
    // With the recording removed, SQLite creates a new database at the same path: a sound file,
    // but with none of a recording's tables.
    QTest::newRow("another SQLite database") << Damage([](const QString &path) {
        QFile::remove(path);
        return alter(path, {QStringLiteral("CREATE TABLE notes(text TEXT)"),
                            QStringLiteral("INSERT INTO notes VALUES('hello')")});
    }) << "is not a Larkvane" << -1 << QString();
    QTest::newRow("newer layout")
        << statements({QStringLiteral("PRAGMA user_version=%1").arg(RecordingFormat::kVersion + 1)})
        << "newer Larkvane" << -1 << QString();
    // 0 is what SQLite reports where no number was ever set. The rest of the file is still a
    // recording, so it is called damaged rather than foreign.
    QTest::newRow("no layout number")
        << statements({QStringLiteral("PRAGMA user_version=0")}) << "is damaged" << -1 << QString();
    QTest::newRow("missing table") << statements({QStringLiteral("DROP TABLE events")})
                                   << "no table \"events\"" << -1 << QString();
    // The view can be selected from under the expected name, so a check that merely queried events
    // would accept it; the reader has to ask for a table.
    QTest::newRow("table made a view")
        << statements({QStringLiteral("DROP TABLE events"),
                       QStringLiteral("CREATE VIEW events AS SELECT 1 AS id, 2 AS at_ms, "
                                      "'x' AS kind, NULL AS detail")})
        << "no table \"events\"" << -1 << QString();
    QTest::newRow("missing column")
        << statements({QStringLiteral("ALTER TABLE refreshes DROP COLUMN last_repeat_ms")})
        << "no column \"last_repeat_ms\"" << -1 << QString();
    // substr counts from 1 and keeps the first 603 of 604 bytes, which are the 4 prefix bytes and
    // 600 samples that framesAndTimes() finds in info().
    QTest::newRow("CH1 one byte short")
        << statements(
               {QStringLiteral("UPDATE refreshes SET ch1 = substr(ch1, 1, 603) WHERE id = 3")})
        << QString() << 2 << "603 and 604 bytes";
    // In SQLite || gives text even from two blobs. Without the cast the frame would be refused for
    // its type, not for its 605 bytes.
    QTest::newRow("CH2 one byte long")
        << statements({QStringLiteral(
               "UPDATE refreshes SET ch2 = CAST(ch2 || x'00' AS BLOB) WHERE id = 1")})
        << QString() << 0 << "604 and 605 bytes";
    // An empty blob is a value of length 0 and is reported by its size; the NULL rows below must
    // be reported as missing instead.
    QTest::newRow("empty waveform")
        << statements({QStringLiteral("UPDATE refreshes SET ch2 = x'' WHERE id = 6")}) << QString()
        << 5 << "604 and 0 bytes";
    QTest::newRow("NULL CH1") << loosened({QStringLiteral(
                                     "UPDATE refreshes SET ch1 = NULL WHERE id = 2")})
                              << QString() << 1 << "CH1 answer is missing";
    QTest::newRow("NULL offset") << loosened({QStringLiteral(
                                        "UPDATE refreshes SET offset_answer = NULL WHERE id = 4")})
                                 << QString() << 3 << "offset answer is missing";
    // A length this far off has a reason of its own, unlike the one-byte errors above, whose
    // message gives both sizes.
    QTest::newRow("huge CH2") << statements({QStringLiteral(
                                     "UPDATE refreshes SET ch2 = zeroblob(50000000) WHERE id = 2")})
                              << QString() << 1 << "longer than any answer";
    // There is no WHERE, so each stored header is spoilt and no frame can be good, hence -2.
    QTest::newRow("huge header") << statements({QStringLiteral(
                                        "UPDATE headers SET answer = zeroblob(3000000)")})
                                 << QString() << -2 << "screen header answer is 3000000 bytes";
    QTest::newRow("text instead of bytes")
        << loosened({QStringLiteral("UPDATE refreshes SET ch1 = 'not a waveform' WHERE id = 5")})
        << QString() << 4 << "not bytes but text";
    QTest::newRow("number instead of bytes")
        << loosened({QStringLiteral("UPDATE refreshes SET ch2 = 42 WHERE id = 1")}) << QString()
        << 0 << "not bytes but integer";
    // The refreshes keep their header_id, and all six are expected to name the same lost row 1.
    QTest::newRow("header row gone") << statements({QStringLiteral("DELETE FROM headers")})
                                     << QString() << -2 << "screen header (row 1) is missing";
    // This row and the two after it damage what accompanies a frame, not its answers, so the file
    // opens and each frame stays good.
    QTest::newRow("settings not JSON")
        << statements({QStringLiteral("UPDATE settings SET json = '{broken'")}) << QString() << -1
        << QString();
    QTest::newRow("identity a blob")
        << loosened({QStringLiteral("UPDATE instruments SET identity = x'00ff'")}) << QString()
        << -1 << QString();
    QTest::newRow("times as text")
        << loosened({QStringLiteral("UPDATE refreshes SET at_ms = 'yesterday'")}) << QString() << -1
        << QString();
}

// The expected message selects the path: "either" allows a refusal or a reported loss, other text
// demands a refusal with that text and the path in it, and an empty one demands that the file
// opens with all its frames counted.
void TestRecordingReader::untrustedFiles()
{
    using Damage = std::function<QString(const QString &path)>;
    QFETCH(Damage, damage);
    QFETCH(QString, openError);
    QFETCH(int, badFrame);
    QFETCH(QString, problem);

    const QString path = goodRecording(QStringLiteral("untrusted"));
    QVERIFY2(!path.isEmpty(), "the good recording could not be written");
    const QString error = damage(path);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    RecordingReader reader;
    const bool opened = reader.open(path);
    if (openError == QLatin1String("either")) {
        // Refused with a message naming the file, or opened with what is lost reported.
        if (!opened) {
            QVERIFY2(reader.errorString().contains(path), qPrintable(reader.errorString()));
            return;
        }
        // Frames gone from the index count as lost too: with 4 of 6 left and one of those bad, the
        // sum is 6 - 4 + 1 = 3.
        int bad = kFrames - reader.frameCount();
        for (int i = 0; i < reader.frameCount(); ++i) {
            const RecordingReader::Frame frame = reader.frame(i);
            // Exactly one may hold: a good frame without a problem text, or a bad one with its
            // reason.
            QVERIFY2(frame.good() != !frame.problem.isEmpty(), "a frame both good and bad");
            bad += frame.good() ? 0 : 1;
        }
        QVERIFY2(bad > 0, "half the file gone, and nothing missed");
        return;
    }
    if (!openError.isEmpty()) {
        QVERIFY2(!opened, "a file that should be refused opened");
        QVERIFY2(reader.errorString().contains(openError) && reader.errorString().contains(path),
                 qPrintable(reader.errorString()));
        // A refused file must leave the reader closed and without frames, not half open.
        QVERIFY(!reader.isOpen());
        QCOMPARE(reader.frameCount(), 0);
        return;
    }
    QVERIFY2(opened, qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), kFrames);
    for (int i = 0; i < reader.frameCount(); ++i) {
        const RecordingReader::Frame frame = reader.frame(i);
        // -1 equals no index, so each frame then has to be good; -2 makes each one bad.
        if (i == badFrame || badFrame == -2) {
            QVERIFY2(!frame.good(), qPrintable(QStringLiteral("frame %1 was drawn").arg(i)));
            QVERIFY2(frame.problem.contains(problem), qPrintable(frame.problem));
        } else {
            QVERIFY2(frame.good(), qPrintable(QStringLiteral("frame %1: ").arg(i) + frame.problem));
        }
        // The results are not looked at. The calls only have to return, also for broken settings
        // JSON or an identity that is a blob.
        reader.settingsAt(i);
        reader.identityAt(i);
    }
    // 6 and -1 lie just outside the valid 0 to 5 and must give a bad frame.
    QVERIFY2(!reader.frame(kFrames).good(), "a frame past the end");
    QVERIFY2(!reader.frame(-1).good(), "a frame before the start");
}

void TestRecordingReader::framesAndTimes()
{
    const QString path = goodRecording(QStringLiteral("times"));
    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), kFrames);
    for (int i = 1; i < kFrames; ++i)
        QCOMPARE(reader.frameTime(i).toMSecsSinceEpoch() -
                     reader.frameTime(i - 1).toMSecsSinceEpoch(),
                 100);
    // frameAt() gives the last frame at or before a time: 99 ms after frame 2 is still frame 2, as
    // frame 3 follows at 100 ms. A time before the start gives frame 0, and one past the end the
    // last frame.
    QCOMPARE(reader.frameAt(reader.frameTime(0).addMSecs(-5)), 0);
    QCOMPARE(reader.frameAt(reader.frameTime(2)), 2);
    QCOMPARE(reader.frameAt(reader.frameTime(2).addMSecs(99)), 2);
    QCOMPARE(reader.frameAt(reader.frameTime(kFrames - 1).addSecs(60)), kFrames - 1);
    QVERIFY2(reader.gaps().isEmpty(), "steady refreshes have no gap");
    QCOMPARE(reader.info().value(QStringLiteral("samples_per_trace")), QStringLiteral("600"));
    QCOMPARE(reader.info().value(QStringLiteral("answer_prefix_bytes")), QStringLiteral("4"));
    // A second open replaces the first; close leaves nothing.
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    reader.close();
    QVERIFY(!reader.isOpen());
    QVERIFY2(!reader.frame(0).good(), "a closed reader gave a frame");
}

void TestRecordingReader::pausesAreGaps()
{
    const QString path =
        m_scratch.freshFolder(QStringLiteral("pauses")) + QStringLiteral("/pauses.lvrec");
    EmulatedRefreshes instrument;
    RecordingWriter writer;
    QVERIFY2(writer.start(path, instrument.identity()), qPrintable(writer.errorString()));
    // Refreshes 100 ms apart, then 5 s of nothing, then 100 ms apart again.
    const QDateTime start = QDateTime::currentDateTime();
    QList<qint64> times;
    for (int i = 0; i < 20; ++i) {
        // Frame 9 lies at 900 ms and frame 10 at 1000 + 5000 = 6000 ms, so the silence between
        // them is 5100 ms.
        const QDateTime at = start.addMSecs(100 * i + (i >= 10 ? 5000 : 0));
        times << at.toMSecsSinceEpoch();
        writer.append(instrument.nextAt(at));
    }
    writer.stop();
    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.gaps().size(), 1);
    QCOMPARE(reader.gaps().at(0).cause, RecordingReader::Gap::Cause::Pause);
    // The gap runs from the last refresh before the silence to the first one after it, so both
    // ends are times of real frames.
    QCOMPARE(reader.gaps().at(0).fromMs, times.at(9));
    QCOMPARE(reader.gaps().at(0).toMs, times.at(10));
}

// The fuzzer's seeds, written by Python's sqlite3 from the layout in recordingformat: a
// recording another program wrote reads as the program's own, and the seeds reach the frames.
void TestRecordingReader::fuzzSeedsWrittenElsewhere_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("good"); // frames drawn
    QTest::addColumn<int>("bad");  // frames reported bad
    QTest::newRow("valid") << "valid" << true << 3 << 0;
    // A recording without a single refresh is still valid and opens with no frames.
    QTest::newRow("valid, empty") << "valid_empty" << true << 0 << 0;
    // Faults inside rows leave the file open and are counted frame by frame; the last three seeds
    // have a faulty layout and do not open at all.
    QTest::newRow("wrong sizes") << "wrong_sizes" << true << 0 << 3;
    QTest::newRow("wrong types") << "wrong_types" << true << 0 << 3;
    QTest::newRow("newer version") << "newer_version" << false << 0 << 0;
    QTest::newRow("foreign id") << "foreign_id" << false << 0 << 0;
    QTest::newRow("missing table") << "missing_table" << false << 0 << 0;
}

void TestRecordingReader::fuzzSeedsWrittenElsewhere()
{
    QFETCH(QString, seed);
    QFETCH(bool, opens);
    QFETCH(int, good);
    QFETCH(int, bad);
    // A copy: the reader may leave a -shm beside what it opens.
    const QString path = m_scratch.freshFolder(QStringLiteral("seeds")) + QLatin1Char('/') + seed;
    // copy() does not overwrite, so the folder must not already hold a file of this name.
    QVERIFY(QFile::copy(QStringLiteral(LARKVANE_RECORDING_SEEDS "/") + seed, path));
    RecordingReader reader;
    QCOMPARE(reader.open(path), opens);
    if (!opens) {
        QVERIFY2(reader.errorString().contains(path), qPrintable(reader.errorString()));
        return;
    }
    int drawn = 0;
    int reported = 0;
    // The conditional picks the counter itself, so each frame adds 1 to exactly one of the two.
    for (int i = 0; i < reader.frameCount(); ++i)
        (reader.frame(i).good() ? drawn : reported) += 1;
    QCOMPARE(drawn, good);
    QCOMPARE(reported, bad);
    // These values describe what the seed holds, so a change to that file has to be followed here.
    if (seed == QLatin1String("valid")) {
        QCOMPARE(reader.events().size(), 4);
        QCOMPARE(reader.gaps().size(), 1);
        QCOMPARE(reader.settingsAt(0).size(), 2);
        QCOMPARE(reader.identityAt(0), QStringLiteral("Tormesk,LV-2C,1,1.0"));
    }
}

QTEST_GUILESS_MAIN(TestRecordingReader)
#include "tst_recordingreader.moc"
