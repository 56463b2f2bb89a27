// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The recording's layout as others read it: the settings object keyed by command header, the
// event kinds, and the Python example of docs/recording-format.md, taken from the document
// and run against a recording the writer made, giving the volts the CSV export writes.

#include "emulatedrefreshes.h"
#include "files/waveformcsv.h"
#include "recording/recordingformat.h"
#include "recording/recordingreader.h"
#include "recording/recordingwriter.h"
#include "scratchfolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Checks the recording's layout from the outside. Settings are read from JSON, both as
// settingsJson writes it and from foreign or broken bytes, and event kinds go to text and back.
// The longest test cuts a Python program out of the document, records four refreshes with
// RecordingWriter, then runs the program once for each frame and compares the volts it prints with
// those waveformCsv gives for the same frame from RecordingReader. The script and the recording
// share one scratch folder.
class TestRecordingFormat : public QObject
{
    Q_OBJECT

private slots:
    void settingsObject_data();
    void settingsObject();
    void eventKinds();
    void pythonExampleGivesTheCsvVolts();

private:
    ScratchFolder m_scratch;
};

using Pairs = QList<std::pair<QString, QString>>;

void TestRecordingFormat::settingsObject_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Pairs>("pairs");
    const QString probe = QLatin1String(SettingTable::row(SettingTable::Id::Ch1Probe).header);
    const QString scale = QLatin1String(SettingTable::row(SettingTable::Id::Ch1Scale).header);
    const QString level = QLatin1String(SettingTable::row(SettingTable::Id::TriggerLevel).header);

    // Given as level, scale, probe but expected as probe, scale, level: the pairs do not come back
    // in the order they were given.
    QTest::newRow("as written") << RecordingFormat::settingsJson(
                                       settingsSnapshot({{SettingTable::Id::TriggerLevel, "1.2"},
                                                         {SettingTable::Id::Ch1Scale, "1.0V"},
                                                         {SettingTable::Id::Ch1Probe, "10X"}}))
                                << Pairs{{probe, "10X"}, {scale, "1.0V"}, {level, "1.2"}};
    // The unknown header stands first in the JSON and is expected last. It is kept, so a setting
    // this table does not know still reaches the caller.
    QTest::newRow("unknown header last")
        << QByteArray("{\":ZZ:NEW\":\"1\",\"" + scale.toLatin1() + "\":\"2.0V\"}")
        << Pairs{{scale, "2.0V"}, {":ZZ:NEW", "1"}};
    // A number or a null is dropped with its header rather than converted: 10 does not become the
    // text "10".
    QTest::newRow("not text left out")
        << QByteArray("{\"" + probe.toLatin1() + "\":10,\"" + scale.toLatin1() + "\":null}")
        << Pairs{};
    // JSON that is no object, is cut short or is empty gives an empty list, the same result as an
    // object without usable pairs.
    QTest::newRow("an array") << QByteArray("[\"10X\"]") << Pairs{};
    QTest::newRow("broken") << QByteArray("{\"") << Pairs{};
    QTest::newRow("empty") << QByteArray() << Pairs{};
}

void TestRecordingFormat::settingsObject()
{
    QFETCH(QByteArray, json);
    QFETCH(Pairs, pairs);
    QCOMPARE(RecordingFormat::settingsFromJson(json), pairs);
}

void TestRecordingFormat::eventKinds()
{
    using Kind = RecordingFormat::EventKind;
    // The kinds are listed by hand, so a new one is covered only once it is added here.
    for (const Kind kind : {Kind::Started, Kind::Stopped, Kind::LinkLost, Kind::LinkRestored}) {
        const QString text = RecordingFormat::eventKindText(kind);
        QVERIFY2(!text.isEmpty(), "an event kind without its text");
        QCOMPARE(RecordingFormat::eventKindFromText(text), std::optional<Kind>(kind));
    }
    QCOMPARE(RecordingFormat::eventKindFromText(QStringLiteral("exploded")), std::nullopt);
}

namespace {

// The code block after the document's "Reading a refresh in Python" heading.
QString pythonExample()
{
    QFile file(QStringLiteral(LARKVANE_RECORDING_DOC));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype heading = text.indexOf(QLatin1String("## Reading a refresh in Python"));
    // The lazy group stops at the first closing fence, where a greedy one would run on to the last
    // in the document. The option lets the dot match line ends, without which a block of several
    // lines would not match.
    const QRegularExpression block(QStringLiteral("```python\\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    // A missing heading gives -1, which match() would take as an offset from the end, hence the
    // qMax. The heading is tested again below, so that a block from elsewhere in the document is
    // not returned as the example.
    const QRegularExpressionMatch match = block.match(text, qMax<qsizetype>(0, heading));
    return heading >= 0 && match.hasMatch() ? match.captured(1) : QString();
}

// The ch1_V and ch2_V columns of the CSV export (columns 5 and 8).
std::array<QStringList, 2> csvVolts(const QByteArray &csv)
{
    std::array<QStringList, 2> volts;
    for (const QByteArray &line : csv.split('\n')) {
        // Leaves out comment lines, the row of column names and the empty piece that split() gives
        // after a final line end.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("index"))
            continue;
        // value() gives an empty cell where a line is too short, while at() would assert.
        const QList<QByteArray> cells = line.split(',');
        volts[0] << QString::fromLatin1(cells.value(5));
        volts[1] << QString::fromLatin1(cells.value(8));
    }
    return volts;
}

} // namespace

void TestRecordingFormat::pythonExampleGivesTheCsvVolts()
{
    const QString example = pythonExample();
    // A document, heading or block that is not found arrives here as an empty string and fails
    // before Python is started.
    QVERIFY2(example.count(QLatin1Char('\n')) >= 10, "no Python example found in the document");
    const QString folder = m_scratch.freshFolder(QStringLiteral("python"));
    const QString script = folder + QStringLiteral("/example.py");
    {
        // The inner scope destroys the QFile, which flushes and closes the script before Python
        // reads it.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(example.toUtf8());
    }

    // Scales in several units, CH2 switched off, a scale that does not read.
    EmulatedRefreshes instrument;
    const QString path = folder + QStringLiteral("/volts.lvrec");
    RecordingWriter writer;
    QVERIFY2(writer.start(path, instrument.identity()), qPrintable(writer.errorString()));
    QList<CycleSnapshot> written;
    written << instrument.next();
    QVERIFY(instrument.set(SettingTable::Id::Ch1Scale, QStringLiteral("50mV")));
    QVERIFY(instrument.set(SettingTable::Id::Ch2Scale, QStringLiteral("5.0V")));
    written << instrument.next();
    QVERIFY(instrument.set(SettingTable::Id::Ch2Display, QStringLiteral("OFF")));
    written << instrument.next();
    CycleSnapshot unreadable = instrument.next();
    // Changes the raw answer only; the parsed header beside it keeps the old scale. The expected
    // volts come from the frame read back from the file, not from this object.
    unreadable.headerAnswer.replace("\"" + unreadable.header.ch1Scale.toUtf8() + "\"", "\"50 mA\"");
    // replace() does nothing when the quoted scale is not found, and the case would then quietly
    // test a readable scale.
    QVERIFY2(unreadable.headerAnswer.contains("50 mA"), unreadable.headerAnswer.constData());
    written << unreadable;
    for (const CycleSnapshot &cycle : written)
        writer.append(cycle);
    writer.stop();

    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.frameCount(), written.size());
    for (int i = 0; i < reader.frameCount(); ++i) {
        const RecordingReader::Frame frame = reader.frame(i);
        QVERIFY2(frame.good(), qPrintable(frame.problem));
        const auto expected = csvVolts(
            waveformCsv(*frame.snapshot, frame.snapshot->identity, frame.snapshot->receivedAt));

        QProcess python;
        // Python's errors go to the test's own error stream, where the failure message below
        // points, while its standard output stays apart to be parsed.
        python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The example takes the row's id in the file, not the reader's index, so the entry
        // translates between them.
        python.start(QStringLiteral(LARKVANE_PYTHON),
                     {script, path, QString::number(reader.entry(i).id)});
        QVERIFY2(python.waitForFinished(30000), "the example did not end within 30 s");
        QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
                 "the example failed (its errors are above)");
        const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
        QVERIFY2(lines.size() >= 2, "the example printed fewer than two lines");
        for (int channel = 0; channel < 2; ++channel) {
            const QByteArray line = lines.at(channel);
            const QStringList &csv = expected[std::size_t(channel)];
            QCOMPARE(csv.size(), 600);
            // An empty first cell is taken to mean that the CSV has no volts for this channel, and
            // the example must then print none either.
            if (csv.first().isEmpty()) {
                QVERIFY2(line.isEmpty(), qPrintable(QStringLiteral("frame %1 CH%2: volts where "
                                                                   "the CSV has none")
                                                        .arg(i)
                                                        .arg(channel + 1)));
                continue;
            }
            const QList<QByteArray> values = line.split(',');
            QCOMPARE(values.size(), 600);
            for (int n = 0; n < 600; ++n) {
                // The allowed difference is relative above 1 V and fixed at 1e-11 below. At 20 V
                // the twelfth digit is worth 1e-10, so rounding costs up to 5e-11, within the
                // 2e-10 allowed.
                const double mine = values.at(n).toDouble();
                const double theirs = csv.at(n).toDouble();
                // The CSV writes twelve significant digits.
                QVERIFY2(qAbs(mine - theirs) <= 1e-11 * qMax(1.0, qAbs(theirs)),
                         qPrintable(QStringLiteral("frame %1 CH%2 sample %3: %4 against the "
                                                   "CSV's %5")
                                        .arg(i)
                                        .arg(channel + 1)
                                        .arg(n)
                                        .arg(QString::fromLatin1(values.at(n)), csv.at(n))));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestRecordingFormat)
#include "tst_recordingformat.moc"
