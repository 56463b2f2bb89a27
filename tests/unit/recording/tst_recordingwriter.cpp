// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The recording as written and read back: every field of a refresh, the headers kept once,
// settings by change, repeats skipped and counted, the link's loss and return, another
// instrument after a replug; an existing file refused or replaced; the size and duration
// limits; a full disk; a writer killed at any moment.

#include "emulatedrefreshes.h"
#include "filesizelimit.h"
#include "recording/recordingformat.h"
#include "recording/recordingreader.h"
#include "recording/recordingwriter.h"
#include "scratchfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

namespace {

using Reason = RecordingWriter::StopReason;

// Rows of a table, counted through a connection of the test's own.
qint64 rowCount(const QString &path, const QString &table)
{
    // Qt keeps connections by name for the whole process. A name of its own leaves the default
    // connection alone, and the removal below lets the same table be counted again.
    const QString name = QStringLiteral("count-") + table;
    // Stays -1 when the file can't be opened or the query fails, so a failed count can't pass for
    // an empty table.
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A plain open would let SQLite create an empty database at a missing path; read-only, the
        // open fails instead.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // SQL can't bind a table name as a value, so it is joined into the text; the callers
            // pass fixed names.
            if (query.exec(QStringLiteral("SELECT count(*) FROM ") + table) && query.next())
                count = query.value(0).toLongLong();
        }
    }
    // The block above must end first: Qt wants no QSqlDatabase or QSqlQuery left on a connection
    // when it is removed, and warns that it is still in use otherwise.
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Text for failure messages: a bad frame brings the reader's own account of the problem.
QString describe(const RecordingReader::Frame &frame)
{
    return frame.good() ? QStringLiteral("good") : QStringLiteral("bad: ") + frame.problem;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class TestRecordingWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField();
    void repeatsAreCountedNotStored_data();
    void repeatsAreCountedNotStored();
    void existingFile_data();
    void existingFile();
    void limitsStopTheRecording_data();
    void limitsStopTheRecording();
    void fullDiskKeepsWhatWasCommitted();
    void removedFileStopsTheRecording();
    void killedWriterLeavesWholeRows();

private:
    // Shared by all tests, each under a folder name of its own. The rows of one test use the same
    // folder and file name again, so they count on freshFolder to leave nothing of the row before.
    ScratchFolder m_scratch;
};

// Six refreshes are written, indexes 0 to 5: three under the first header, two after a scale
// change, one from another instrument with other settings. The file is then read back and compared
// with the copies kept here, field by field and table by table.
void TestRecordingWriter::roundTripKeepsEveryField()
{
    const QString path =
        m_scratch.freshFolder(QStringLiteral("roundtrip")) + QStringLiteral("/round.lvrec");
    EmulatedRefreshes instrument;
    // Taken before the serial number changes below: the reader must later give the identity the
    // recording was started with, not the latest one.
    const QString firstIdentity = instrument.identity();
    RecordingWriter writer;
    QVERIFY2(writer.start(path, firstIdentity), qPrintable(writer.errorString()));

    QList<CycleSnapshot> written;
    // The two sets differ in the probe alone, so a new settings row for B can come from nothing
    // but that one value.
    const auto settingsA = settingsSnapshot({{SettingTable::Id::Ch1Probe, QStringLiteral("10X")},
                                             {SettingTable::Id::Ch1Scale, QStringLiteral("1.0V")}});
    const auto settingsB = settingsSnapshot({{SettingTable::Id::Ch1Probe, QStringLiteral("1X")},
                                             {SettingTable::Id::Ch1Scale, QStringLiteral("1.0V")}});
    // Keeps a copy of what goes to the writer, so the frame at index i can be compared with
    // written.at(i).
    const auto append = [&](const CycleSnapshot &cycle) {
        written << cycle;
        writer.append(cycle);
    };
    writer.noteSettings(settingsA);
    for (int i = 0; i < 3; ++i)
        append(instrument.next());
    writer.noteSettings(settingsA); // unchanged: no new row
    // Changes the header from index 3 on, which makes the second of the two header rows expected
    // below.
    QVERIFY(instrument.set(SettingTable::Id::Ch2Scale, QStringLiteral("500mV")));
    append(instrument.next());
    append(instrument.next());
    writer.noteSettings(settingsB);
    writer.noteLinkLost();
    // Another serial number gives another identity, as when a different unit is plugged in while
    // the link is down.
    instrument.model().setSerialNumber("ZX0042");
    const QString secondIdentity = instrument.identity();
    QVERIFY(secondIdentity != firstIdentity);
    writer.noteLinkRestored(secondIdentity);
    append(instrument.next());

    // Nothing runs the event loop between stop() and the check of the spy, so the signal must have
    // been delivered by the time stop() returns.
    QSignalSpy stopped(&writer, &RecordingWriter::stopped);
    writer.stop();
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<Reason>(), Reason::Requested);
    QVERIFY2(stopped.at(0).at(1).toString().contains(path), "the message names the file");
    QVERIFY2(!QFile::exists(path + QStringLiteral("-wal")),
             "a clean stop leaves one file, the -wal folded in");
    QCOMPARE(writer.lastProgress().stored, written.size());
    QCOMPARE(writer.lastProgress().counted, written.size());

    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), written.size());
    QCOMPARE(reader.program(), QStringLiteral("Larkvane"));
    // The version changes from build to build, so only its leading letter is checked.
    QVERIFY2(reader.programVersion().startsWith(QLatin1Char('v')),
             qPrintable(reader.programVersion()));
    QCOMPARE(reader.identity(), firstIdentity);
    QVERIFY2(qAbs(reader.started().secsTo(QDateTime::currentDateTime())) < 60,
             qPrintable(reader.started().toString(Qt::ISODateWithMs)));
    for (int i = 0; i < written.size(); ++i) {
        const RecordingReader::Frame frame = reader.frame(i);
        QVERIFY2(frame.good(), qPrintable(describe(frame)));
        // Dereferenced only after good() has been checked: QVERIFY2 leaves the test function when
        // it fails.
        const CycleSnapshot &got = *frame.snapshot;
        const CycleSnapshot &sent = written.at(i);
        QCOMPARE(got.headerAnswer, sent.headerAnswer);
        QCOMPARE(got.offsetAnswer, sent.offsetAnswer);
        QCOMPARE(got.data1, sent.data1);
        QCOMPARE(got.data2, sent.data2);
        QCOMPARE(got.header.ch2Scale, sent.header.ch2Scale);
        QCOMPARE(got.header.scale, sent.header.scale);
        QCOMPARE(got.hoffset, sent.hoffset);
        QCOMPARE(got.hoffsetReported, sent.hoffsetReported);
        QCOMPARE(got.identity, sent.identity);
        // Compared as milliseconds since the epoch, the same instant counts as equal however the
        // time read back expresses its zone.
        QCOMPARE(got.receivedAt.toMSecsSinceEpoch(), sent.receivedAt.toMSecsSinceEpoch());
        QCOMPARE(reader.identityAt(i), sent.identity);
    }
    // Checks the test's own input: index 3 is the first refresh after the scale change, and
    // without that change the header count below would prove nothing.
    QCOMPARE(written.at(3).header.ch2Scale, QStringLiteral("500mV"));
    // Two distinct headers among six refreshes, two settings, two instruments.
    QCOMPARE(rowCount(path, QStringLiteral("headers")), 2);
    QCOMPARE(rowCount(path, QStringLiteral("settings")), 2);
    QCOMPARE(rowCount(path, QStringLiteral("instruments")), 2);
    // Finds the probe setting by its header text in the settings table. With no such setting it
    // returns an empty string, which matches neither 10X nor 1X.
    const auto probeOf = [&reader](int index) {
        for (const auto &[header, text] : reader.settingsAt(index)) {
            if (header == QLatin1String(SettingTable::row(SettingTable::Id::Ch1Probe).header))
                return text;
        }
        return QString();
    };
    // Each refresh has the settings noted before it.
    QCOMPARE(probeOf(0), QStringLiteral("10X"));
    // Index 4 is the last refresh before settings B were noted, index 5 the first after, so these
    // two lines pin the change to the exact refresh.
    QCOMPARE(probeOf(4), QStringLiteral("10X"));
    QCOMPARE(probeOf(5), QStringLiteral("1X"));
    QCOMPARE(reader.settingsAt(0).size(), 2);

    // The whole list is compared, so an event too many, one missing or one out of order fails the
    // test; noting settings must add no event.
    QStringList kinds;
    for (const RecordingReader::Event &event : reader.events())
        kinds << event.kindText;
    QCOMPARE(kinds, (QStringList{QStringLiteral("started"), QStringLiteral("link-lost"),
                                 QStringLiteral("link-restored"), QStringLiteral("stopped")}));
    QCOMPARE(reader.events().at(2).detail, secondIdentity);
    QCOMPARE(reader.gaps().size(), 1);
    QCOMPARE(reader.gaps().at(0).cause, RecordingReader::Gap::Cause::LinkLost);
}

void TestRecordingWriter::repeatsAreCountedNotStored_data()
{
    QTest::addColumn<bool>("skipRepeats");
    QTest::addColumn<QString>("sequence"); // a letter per refresh: equal letters, equal waves
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("captures");
    QTest::addColumn<QList<int>>("repeats"); // per stored row

    // AAABBA has the runs AAA, BB and A: three rows with 2, 1 and 0 repeats. The last A is stored
    // again, because a refresh is compared with the one before it and not with all earlier ones.
    QTest::newRow("skip: runs") << true << "AAABBA" << 3 << 3 << QList<int>{2, 1, 0};
    // With repeats kept, all six refreshes get a row, yet captures stays 3: it counts changes of
    // the waves, not rows.
    QTest::newRow("keep: runs") << false << "AAABBA" << 6 << 3 << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("skip: all new") << true << "ABCD" << 4 << 4 << QList<int>{0, 0, 0, 0};
    QTest::newRow("skip: one frozen") << true << "AAAAA" << 1 << 1 << QList<int>{4};
}

void TestRecordingWriter::repeatsAreCountedNotStored()
{
    QFETCH(bool, skipRepeats);
    QFETCH(QString, sequence);
    QFETCH(int, stored);
    QFETCH(int, captures);
    QFETCH(QList<int>, repeats);

    const QString path =
        m_scratch.freshFolder(QStringLiteral("repeats")) + QStringLiteral("/repeats.lvrec");
    EmulatedRefreshes instrument;
    // The latest refresh for each letter, the source of the waves when that letter comes again.
    QMap<QChar, CycleSnapshot> pictures;
    RecordingWriter::Options options;
    options.skipRepeats = skipRepeats;
    RecordingWriter writer;
    QVERIFY2(writer.start(path, instrument.identity(), options), qPrintable(writer.errorString()));
    QList<qint64> times;
    for (const QChar letter : sequence) {
        CycleSnapshot cycle = instrument.next(); // a new time
        // Each letter's own waves (the emulated picture may stand still between two refreshes).
        cycle.data1[4] = char(letter.toLatin1());
        // A returning letter takes the earlier bytes of both channels, since the emulated waves
        // may have moved on meanwhile. Only then do equal letters mean equal waves, with nothing
        // but the time new.
        if (pictures.contains(letter)) {
            cycle.data1 = pictures.value(letter).data1;
            cycle.data2 = pictures.value(letter).data2;
        }
        pictures.insert(letter, cycle);
        times << cycle.receivedAt.toMSecsSinceEpoch();
        writer.append(cycle);
    }
    writer.stop();
    QCOMPARE(writer.lastProgress().counted, sequence.size());
    QCOMPARE(writer.lastProgress().stored, stored);
    QCOMPARE(writer.lastProgress().captures, captures);

    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), stored);
    QCOMPARE(reader.countedRefreshes(), sequence.size());
    // Index in the sequence of the refresh that opened the current row. For AAABBA with repeats
    // skipped it goes 0, 3, 5 and ends at 6, each row moving it on by one plus its repeats.
    int at = 0;
    for (int i = 0; i < reader.frameCount(); ++i) {
        QCOMPARE(reader.entry(i).repeats, repeats.at(i));
        QCOMPARE(reader.entry(i).atMs, times.at(at));
        at += 1 + repeats.at(i);
        // By now at points to the next row's first refresh, so at - 1 is this row's last repeat:
        // times 2 for the row of AAA.
        if (repeats.at(i) > 0)
            QCOMPARE(reader.entry(i).lastRepeatMs, times.at(at - 1));
    }
}

void TestRecordingWriter::existingFile_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("started");
    QTest::newRow("refused") << false << false;
    QTest::newRow("replaced") << true << true;
}

void TestRecordingWriter::existingFile()
{
    QFETCH(bool, overwrite);
    QFETCH(bool, started);
    const QString path =
        m_scratch.freshFolder(QStringLiteral("existing")) + QStringLiteral("/there.lvrec");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text and no database, so the replacing row can be read back only if the old bytes
        // are gone.
        file.write("an older file of that name");
    }
    EmulatedRefreshes instrument;
    RecordingWriter::Options options;
    options.overwrite = overwrite;
    RecordingWriter writer;
    QCOMPARE(writer.start(path, instrument.identity(), options), started);
    if (!started) {
        QVERIFY2(writer.errorString().contains(path), qPrintable(writer.errorString()));
        // A refusal must leave the older file as it was, byte for byte.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("an older file of that name"));
        return;
    }
    writer.append(instrument.next());
    writer.stop();
    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), 1);
}

void TestRecordingWriter::limitsStopTheRecording_data()
{
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<qint64>("maxDurationMs");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("says");
    // A zero turns the other limit off, so each row can stop for one reason only.
    QTest::newRow("size") << qint64(200 * 1024) << qint64(0) << Reason::SizeLimit << "largest size";
    QTest::newRow("duration") << qint64(0) << qint64(1500) << Reason::DurationLimit
                              << "longest duration";
}

void TestRecordingWriter::limitsStopTheRecording()
{
    QFETCH(qint64, maxBytes);
    QFETCH(qint64, maxDurationMs);
    QFETCH(Reason, reason);
    QFETCH(QString, says);

    const QString path =
        m_scratch.freshFolder(QStringLiteral("limits")) + QStringLiteral("/limited.lvrec");
    EmulatedRefreshes instrument;
    RecordingWriter::Options options;
    options.maxBytes = maxBytes;
    options.maxDurationMs = maxDurationMs;
    // Short commits keep small what the file can grow beyond its limit, since the last commit is
    // written whole.
    options.commitIntervalMs = 200;
    RecordingWriter writer;
    QSignalSpy stopped(&writer, &RecordingWriter::stopped);
    QSignalSpy failed(&writer, &RecordingWriter::failed);
    // Taken before start(), so the recording's own start can be a little later; the 100 ms allowed
    // in the duration check cover that difference.
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    QVERIFY2(writer.start(path, instrument.identity(), options), qPrintable(writer.errorString()));
    // Refreshes keep coming, on the real clock, until the recording stops by itself.
    QDeadlineTimer deadline(20000);
    while (stopped.isEmpty() && !deadline.hasExpired()) {
        // Stamped with the real time, so the stored times can be held against startMs below.
        for (int i = 0; i < 20; ++i)
            writer.append(instrument.nextAt(QDateTime::currentDateTime()));
        // Runs the event loop so the writer's signals and timed work get their turn, and returns
        // early once the stop is reported.
        stopped.wait(50);
    }
    QVERIFY2(!stopped.isEmpty(), "the recording did not stop at its limit within 20 s");
    QCOMPARE(stopped.at(0).at(0).value<Reason>(), reason);
    const QString message = stopped.at(0).at(1).toString();
    QVERIFY2(message.contains(path) && message.contains(says), qPrintable(message));
    QVERIFY2(failed.isEmpty(), "a limit is no failure");
    QVERIFY(!writer.isRecording());

    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), writer.lastProgress().stored);
    QVERIFY2(reader.frameCount() > 0, "refreshes were stored before the limit");
    // Only the size row has maxBytes above zero. Its file must stay under 204800 + 204800 = 409600
    // bytes.
    if (maxBytes > 0) {
        // The commit that reached the limit is the last: at most a commit's worth beyond it.
        QVERIFY2(QFileInfo(path).size() < maxBytes + 200 * 1024,
                 qPrintable(QString::number(QFileInfo(path).size())));
    } else {
        QVERIFY2(reader.entry(reader.frameCount() - 1).atMs <= startMs + maxDurationMs + 100,
                 "a refresh after the longest duration was stored");
    }
    QCOMPARE(reader.events().last().kind, RecordingFormat::EventKind::Stopped);
}

void TestRecordingWriter::fullDiskKeepsWhatWasCommitted()
{
    const QString path =
        m_scratch.freshFolder(QStringLiteral("full")) + QStringLiteral("/full.lvrec");
    EmulatedRefreshes instrument;
    RecordingWriter::Options options;
    options.commitIntervalMs = 100;
    RecordingWriter writer;
    QSignalSpy stopped(&writer, &RecordingWriter::stopped);
    QSignalSpy failed(&writer, &RecordingWriter::failed);
    QSignalSpy progress(&writer, &RecordingWriter::progress);
    // The number of refreshes reported as stored by the latest progress signal before the failure;
    // the file must hold at least that many afterwards.
    qint64 committedBeforeFailure = 0;
    {
        // Stands in for a full disk by capping file size at 256 KiB. It is lifted at the end of
        // this block, so the reader below works without it.
        const FileSizeLimit limit(256 * 1024);
        QVERIFY2(writer.start(path, instrument.identity(), options),
                 qPrintable(writer.errorString()));
        QDeadlineTimer deadline(20000);
        while (stopped.isEmpty() && !deadline.hasExpired()) {
            for (int i = 0; i < 10; ++i)
                writer.append(instrument.next());
            // Progress that arrives once the failure is known is left out, so the number rests on
            // commits made while writing still worked.
            if (progress.wait(1000) && failed.isEmpty())
                committedBeforeFailure =
                    progress.last().at(0).value<RecordingWriter::Progress>().stored;
        }
        QVERIFY2(!stopped.isEmpty(), "the recording did not stop on the full disk within 20 s");
    }
    QCOMPARE(failed.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<Reason>(), Reason::WriteError);
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.contains(path), qPrintable(message));
    // The failed signal, the stopped signal and errorString() must all carry the same text,
    // whichever of them a caller shows.
    QCOMPARE(stopped.at(0).at(1).toString(), message);
    QCOMPARE(writer.errorString(), message);
    // With zero here, the comparison with the frame count below would hold for an empty file too.
    QVERIFY2(committedBeforeFailure > 0, "something was committed before the disk was full");

    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), writer.lastProgress().stored);
    QVERIFY2(reader.frameCount() >= committedBeforeFailure,
             qPrintable(QStringLiteral("%1 frames, %2 committed")
                            .arg(reader.frameCount())
                            .arg(committedBeforeFailure)));
    for (int i = 0; i < reader.frameCount(); ++i) {
        const RecordingReader::Frame frame = reader.frame(i);
        QVERIFY2(frame.good(), qPrintable(describe(frame)));
    }
}

void TestRecordingWriter::removedFileStopsTheRecording()
{
    const QString folder = m_scratch.freshFolder(QStringLiteral("removed"));
    const QString path = folder + QStringLiteral("/removed.lvrec");
    EmulatedRefreshes instrument;
    RecordingWriter::Options options;
    options.commitIntervalMs = 100;
    RecordingWriter writer;
    QSignalSpy failed(&writer, &RecordingWriter::failed);
    QVERIFY2(writer.start(path, instrument.identity(), options), qPrintable(writer.errorString()));
    writer.append(instrument.next());
    // On Unix a file can be removed while it is open, and writes to it go on without an error, so
    // the writer has to notice the loss by itself.
    QVERIFY(QFile::remove(path));
    // No refresh is appended after the removal: the writer must find out from its own timed work
    // while this wait runs the event loop.
    QVERIFY2(failed.wait(10000), "the recording went on into a removed file");
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.contains(path) && message.contains(QLatin1String("removed")),
             qPrintable(message));
    QVERIFY(!writer.isRecording());
}

// A child writes refreshes without end (recordingwriterchild), saying after each commit how
// many refreshes the file holds; it is killed at a random moment, ten times over.
void TestRecordingWriter::killedWriterLeavesWholeRows()
{
    const QString folder = m_scratch.freshFolder(QStringLiteral("killed"));
    // A fixed seed gives the same ten delays on every run, though where the child is by then still
    // depends on the machine.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 10; ++round) {
        const QString path = folder + QStringLiteral("/killed%1.lvrec").arg(round);
        QProcess child;
        // The child's error output goes straight to the test's own, so the pipe read below carries
        // only the commit counts.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The build defines the child program's path as a string literal; the recording's path is
        // its only argument.
        child.start(QStringLiteral(LARKVANE_RECORDING_CHILD), {path});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        // It has committed at least once; then it is killed within the next 1.5 s.
        qint64 committed = -1;
        // Gathered across reads, because a read can end inside a line: with "12" and then "8\n",
        // parsing waits for the newline and gets 128, not 12.
        QByteArray output;
        QDeadlineTimer firstCommit(20000);
        while (committed < 0 && !firstCommit.hasExpired() && child.waitForReadyRead(1000)) {
            output += child.readAllStandardOutput();
            if (output.contains('\n'))
                committed = output.left(output.indexOf('\n')).toLongLong();
        }
        QVERIFY2(committed >= 0, "the child writer never committed");
        QDeadlineTimer killAt(random.bounded(1500));
        // waitForReadyRead serves as the sleep and also empties the pipe, so the child doesn't
        // block on a full one. It returns at each output, hence the loop; the minimum of 1 ms
        // covers a deadline that runs out between the check and the call.
        while (!killAt.hasExpired())
            child.waitForReadyRead(int(qMax<qint64>(1, killAt.remainingTime())));
        ::kill(pid_t(child.processId()), SIGKILL);
        // The child must be gone before its last output and its file are read, or both could still
        // change.
        QVERIFY(child.waitForFinished(10000));
        output += child.readAllStandardOutput();
        // The kill may cut the last line short, but 128 cut to 12 is only smaller, so taking the
        // largest number never claims more than the child said.
        for (const QByteArray &line : output.split('\n')) {
            if (!line.isEmpty())
                committed = qMax(committed, line.toLongLong());
        }

        // The committed transactions are in the write-ahead log beside the file: the reader,
        // read-only, must see them.
        QVERIFY2(QFileInfo(path + QStringLiteral("-wal")).size() > 0,
                 "the killed writer left no write-ahead log");
        RecordingReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
        // More frames than announced are fine: the child can be killed after a commit and before
        // it has reported it.
        QVERIFY2(reader.frameCount() >= committed,
                 qPrintable(QStringLiteral("round %1: %2 frames, %3 said committed")
                                .arg(round)
                                .arg(reader.frameCount())
                                .arg(committed)));
        // Whole rows only, in order: the child numbers its refreshes in CH1's first sample.
        for (int i = 0; i < reader.frameCount(); ++i) {
            const RecordingReader::Frame frame = reader.frame(i);
            QVERIFY2(frame.good(),
                     qPrintable(QStringLiteral("round %1 frame %2: ").arg(round).arg(i) +
                                describe(frame)));
            // The number is a single byte and wraps at 256, so frame 300 must hold 44. A lost,
            // doubled or swapped row breaks the sequence.
            QCOMPARE(quint8(frame.snapshot->data1.at(4)), quint8(i % 256));
        }
    }
}

// Makes a main with a core application only: the spies get their event loop, and no display is
// needed.
QTEST_GUILESS_MAIN(TestRecordingWriter)
#include "tst_recordingwriter.moc"
