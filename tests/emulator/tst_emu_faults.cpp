// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The switches that make the instrument misbehave for tests, and the command log: silence,
// unacknowledged settings, scripted replies, cut answers, late answers, broken headers.

#include "modelprobe.h"

#include <QThread>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using emu::InstrumentModel;
using emu::Reply;

namespace {

// Without a switch set, this query is answered with 604 bytes: four length bytes and 600 samples.
// The tests below use the constant both to register scripts and to ask, so the spelling is the
// same in both places.
const QByteArray kWaveformQuery = ":DATA:WAVE:SCREen:CH1?";

// A compact picture of what came back: the answer's size, or -1 for no answer at all.
int answerSize(const Reply &reply)
{
    // The kind has to be read as well as the size: an acknowledgement is an answer of 0 bytes and
    // must stay distinct from -1.
    return reply.kind == Reply::Kind::Answer ? int(reply.data.size()) : -1;
}

} // namespace

// Each test builds its own InstrumentModel, so a switch left on cannot reach the next one. Qt Test
// finds a table by name: a slot ending in _data fills the rows for the slot without that ending.
class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void silentInstrumentAnswersNothingButListens();
    void silentSettingsAreAppliedUnacknowledged();
    void scriptedRepliesComeFirst_data();
    void scriptedRepliesComeFirst();
    void scriptsMatchTheExactCommand();
    void answerLimitCutsEveryAnswer_data();
    void answerLimitCutsEveryAnswer();
    void answerDelayHoldsEveryAnswer();
    void malformedHeaderEveryOther();
    void commandLogKeepsOrderAndTimes();
};

void TestFaults::silentInstrumentAnswersNothingButListens()
{
    InstrumentModel model;
    model.setSilent(true);
    for (const QByteArray command : {"*IDN?", ":DATa:WAVe:SCReen:HEAD?", ":DATA:WAVE:SCREen:CH2?",
                                     ":CH1:SCALe 2.0V", ":BOGUs?"})
        QCOMPARE(model.handleCommand(command).kind, Reply::Kind::Nothing);
    // Silence stops the replies, not the log: the setting and the unknown query count too.
    QCOMPARE(model.commands().size(), 5);

    model.setSilent(false);
    // The scale was sent during the silence, so reading it back shows that the setting was carried
    // out.
    QCOMPARE(model.handleCommand(":CH1:SCALe?").data, QByteArray("2.00V"));
}

void TestFaults::silentSettingsAreAppliedUnacknowledged()
{
    InstrumentModel model;
    model.setSilentSettings(true);
    QCOMPARE(model.handleCommand(":CH1:SCALe 2.0V").kind, Reply::Kind::Nothing);
    // This value is not taken, as the next query still reads 2.00V. With acknowledgements off, a
    // setting taken and one refused look the same to the sender; only a query tells them apart.
    QCOMPARE(model.handleCommand(":CH1:SCALe 3V").kind, Reply::Kind::Nothing);
    QCOMPARE(model.handleCommand(":CH1:SCALe?").data, QByteArray("2.00V"));
    QCOMPARE(model.handleCommand(kWaveformQuery).data.size(), 604);

    model.setSilentSettings(false);
    const Reply acknowledged = model.handleCommand(":CH1:SCALe 5.0V");
    // An acknowledgement carries no bytes, so empty data alone would not prove that one came.
    QCOMPARE(acknowledged.kind, Reply::Kind::Answer);
    QVERIFY(acknowledged.data.isEmpty());
}

void TestFaults::scriptedRepliesComeFirst_data()
{
    // The first two columns run in parallel, one entry per script, and must be equally long in a
    // row. The length of the third sets how many times the query is sent.
    QTest::addColumn<QList<int>>("scriptSizes"); // -1 scripts no answer at all
    QTest::addColumn<QList<int>>("scriptTimes");
    QTest::addColumn<QList<int>>("expectedSizes");

    QTest::newRow("twice, then the real answer")
        << QList<int>{603} << QList<int>{2} << QList<int>{603, 603, 604};
    // The first script serves one query and the second serves two, which gives 10, 20, 20; the
    // fourth query finds the queue used up and gets the real 604 bytes.
    QTest::newRow("queued scripts in order")
        << QList<int>{10, 20} << QList<int>{1, 2} << QList<int>{10, 20, 20, 604};
    QTest::newRow("without end") << QList<int>{7} << QList<int>{-1} << QList<int>{7, 7, 7, 7, 7};
    QTest::newRow("a queued script after an endless one is never reached")
        << QList<int>{7, 8} << QList<int>{-1, 1} << QList<int>{7, 7, 7};
    QTest::newRow("no answer at all") << QList<int>{-1} << QList<int>{1} << QList<int>{-1, 604};
    // A count of zero means the script is never served; only -1 stands for without end.
    QTest::newRow("zero times") << QList<int>{5} << QList<int>{0} << QList<int>{604};
}

void TestFaults::scriptedRepliesComeFirst()
{
    QFETCH(QList<int>, scriptSizes);
    QFETCH(QList<int>, scriptTimes);
    QFETCH(QList<int>, expectedSizes);

    InstrumentModel model;
    for (qsizetype i = 0; i < scriptSizes.size(); ++i) {
        // The negative size is caught here because QByteArray would turn it into an empty array,
        // and an empty answer counts as 0, not -1.
        const Reply reply =
            scriptSizes[i] < 0 ? Reply::nothing() : Reply::answer(QByteArray(scriptSizes[i], 'x'));
        model.scriptReply(kWaveformQuery, reply, scriptTimes[i]);
    }
    QList<int> sizes;
    for (qsizetype i = 0; i < expectedSizes.size(); ++i)
        sizes.append(answerSize(model.handleCommand(kWaveformQuery)));
    QCOMPARE(sizes, expectedSizes);

    // This matters for the endless rows, where the script would otherwise still be answering.
    model.clearScripts();
    QCOMPARE(answerSize(model.handleCommand(kWaveformQuery)), 604);
}

void TestFaults::scriptsMatchTheExactCommand()
{
    InstrumentModel model;
    // Being endless, the script cannot have run out, so a reply without its text means that the
    // command did not match.
    model.scriptReply(":CH1:SCALe 2.0V", Reply::answer("scripted"), -1);

    QCOMPARE(model.handleCommand(":ch1:scale 2.0V").data, QByteArray());
    QCOMPARE(model.handleCommand(":CH1:SCALe 5.0V").data, QByteArray());
    // The scripted command is still carried out; only its answer is replaced.
    QCOMPARE(model.handleCommand(":CH1:SCALe 2.0V").data, QByteArray("scripted"));
    // The 5.0V sent in between rules out a 2.00V left over from the lower-case command.
    QCOMPARE(model.handleCommand(":CH1:SCALe?").data, QByteArray("2.00V"));
}

void TestFaults::answerLimitCutsEveryAnswer_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("expectedSize");
    QTest::addColumn<QByteArray>("expectedStart"); // the answer's first bytes, uncut

    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end. The value is 0x58 + 2 * 256 = 88 + 512 = 600.
    const QByteArray waveformPrefix("\x58\x02\x00\x00", 4); // 600, little-endian
    // The cut leaves the length bytes alone: the 100 bytes still announce 600 samples.
    QTest::newRow("waveform cut") << 100 << kWaveformQuery << 100 << waveformPrefix;
    QTest::newRow("identity cut") << 10 << QByteArray("*IDN?") << 10 << QByteArray("Tormesk,TOS");
    QTest::newRow("cut to nothing is still an answer") << 0 << kWaveformQuery << 0 << QByteArray();
    QTest::newRow("limit above the size") << 1000 << kWaveformQuery << 604 << waveformPrefix;
    // Only a negative limit lifts the cut; zero is a real limit, as the row cutting to nothing
    // shows.
    QTest::newRow("switched off") << -1 << kWaveformQuery << 604 << waveformPrefix;
    QTest::newRow("acknowledgement stays one")
        << 10 << QByteArray(":CH1:SCALe 2.0V") << 0 << QByteArray();
    QTest::newRow("no answer stays none") << 10 << QByteArray(":BOGUs?") << -1 << QByteArray();
}

void TestFaults::answerLimitCutsEveryAnswer()
{
    QFETCH(int, limit);
    QFETCH(QByteArray, command);
    QFETCH(int, expectedSize);
    QFETCH(QByteArray, expectedStart);

    InstrumentModel model;
    model.setAnswerLimit(limit);
    const Reply reply = model.handleCommand(command);
    QCOMPARE(answerSize(reply), expectedSize);
    // Both sides are shortened to the smaller length. For the identity row, the 11 expected bytes
    // are compared over the 10 that came back.
    QCOMPARE(reply.data.left(expectedStart.size()), expectedStart.left(reply.data.size()));
}

void TestFaults::answerDelayHoldsEveryAnswer()
{
    InstrumentModel model;
    model.setAnswerDelay(250ms);
    // The delay is read from the reply's own field, so the test measures no time.
    QCOMPARE(model.handleCommand(kWaveformQuery).delay, 250ms);
    QCOMPARE(model.handleCommand(":CH1:SCALe 2.0V").delay, 250ms);

    // A script's own, longer delay wins; a shorter one is held to the instrument's.
    model.scriptReply("*IDN?", Reply::answer("late", 400ms), 1);
    // Each script serves one query, in the order queued: the first reply gets the larger of 400
    // and 250 ms, the second the larger of 100 and 250 ms.
    model.scriptReply("*IDN?", Reply::answer("early", 100ms), 1);
    QCOMPARE(model.handleCommand("*IDN?").delay, 400ms);
    QCOMPARE(model.handleCommand("*IDN?").delay, 250ms);

    model.setAnswerDelay(0ms);
    QCOMPARE(model.handleCommand(kWaveformQuery).delay, 0ms);
}

void TestFaults::malformedHeaderEveryOther()
{
    InstrumentModel model;
    model.setMalformedHeaderEveryOther(true);
    QList<bool> parsed;
    for (int i = 0; i < 4; ++i) {
        const QByteArray answer = model.handleCommand(":DATa:WAVe:SCReen:HEAD?").data;
        // Four bytes precede the JSON text. Without this check, an empty answer would pass for a
        // malformed header below.
        QVERIFY(answer.size() > 4);
        parsed.append(QJsonDocument::fromJson(answer.mid(4)).isObject());
    }
    // The broken header comes first, then they alternate. The parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    QCOMPARE(parsed, (QList<bool>{false, true, false, true}));

    model.setMalformedHeaderEveryOther(false);
    // Two are asked in a row because, with the switch still on, one of them would be broken.
    QVERIFY(!modelprobe::screenHeader(model).isEmpty());
    QVERIFY(!modelprobe::screenHeader(model).isEmpty());
}

void TestFaults::commandLogKeepsOrderAndTimes()
{
    InstrumentModel model;
    // The list mixes an unknown query and a setting sent during silence with answered commands,
    // since the log must hold them all.
    const QByteArrayList sent{"*IDN?", ":BOGUs?", ":CH1:SCALe 2.0V", kWaveformQuery};
    model.handleCommand(sent[0]);
    QThread::msleep(20);
    model.handleCommand(sent[1]);
    model.setSilent(true);
    model.handleCommand(sent[2]);
    model.setSilent(false);
    model.handleCommand(sent[3]);

    QCOMPARE(model.commands(), sent);
    const QList<emu::LoggedCommand> log = model.commandLog();
    // A wrong size ends the test here, before the entries are indexed.
    QCOMPARE(log.size(), sent.size());
    QVERIFY(log[1].receivedMs - log[0].receivedMs >= 20);
    for (qsizetype i = 1; i < log.size(); ++i)
        QVERIFY(log[i].receivedMs >= log[i - 1].receivedMs);
    // The log's times and elapsedMs() share one clock, so no entry can lie ahead of it.
    QVERIFY(model.elapsedMs() >= log.last().receivedMs);

    model.clearLog();
    QVERIFY(model.commandLog().isEmpty());
    model.handleCommand(sent[0]);
    // Logging goes on after a clear, starting from an empty list.
    QCOMPARE(model.commands(), QByteArrayList{sent[0]});
}

// The guiless main needs no display. The moc file is included after it because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestFaults)
#include "tst_emu_faults.moc"
