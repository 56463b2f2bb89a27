// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The command/answer exchange through the real libusb against the emulated instrument.

#include "windowharness.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

class TransportTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray send(WindowHarness &harness, const QString &command)
    {
        // One exchange on the calling thread, waiting for it.
        return harness.link().exchangeNow(command.toLocal8Bit()).answer;
    }

private slots:
    void commandGoesOutAsTypedWithoutTerminator()
    {
        WindowHarness harness;
        const QByteArray answer = send(harness, QStringLiteral("*IDN?"));

        const QList<QByteArray> received = harness.model().commands();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first(), QByteArray("*IDN?"));
        QCOMPARE(received.first().size(), 5);
        QCOMPARE(answer, harness.model().identity());
    }

    void emptyCommandIsAZeroLengthWriteFollowedByTheRead()
    {
        WindowHarness harness;
        harness.model().scriptReply(QByteArray(), emu::Reply::answer("read after empty write"));

        QCOMPARE(send(harness, QString()), QByteArray("read after empty write"));
        const QList<QByteArray> received = harness.model().commands();
        QCOMPARE(received.size(), 1);
        QVERIFY(received.first().isEmpty());
    }

    void answerArrivesExactly_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("expected");

        QByteArray waveform(604, '\0');
        waveform[10] = '\x7f';
        waveform[603] = '\x80';
        QTest::newRow("604 bytes with zero bytes") << waveform << waveform;

        QByteArray huge(100001, 'a');
        for (int i = 0; i < huge.size(); ++i)
            huge[i] = char('a' + i % 26);
        QTest::newRow("more than 100000 bytes: the first 100000") << huge << huge.left(100000);

        QTest::newRow("exactly 100000 bytes") << huge.left(100000) << huge.left(100000);
        QTest::newRow("zero-length answer") << QByteArray() << QByteArray();
    }

    void answerArrivesExactly()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, expected);
        WindowHarness harness;
        harness.model().scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(sent));

        QCOMPARE(send(harness, QStringLiteral(":DATA:WAVE:SCREen:CH1?")), expected);
    }

    void silentInstrumentGivesEmptyAnswerAfterBothTimeOuts()
    {
        WindowHarness harness;
        harness.instrument().setUnresponsive(true);

        QElapsedTimer clock;
        clock.start();
        const QByteArray answer = send(harness, QStringLiteral("*IDN?"));
        const qint64 elapsed = clock.elapsed();

        QVERIFY(answer.isEmpty());
        // A 300 ms write time-out, then a 500 ms read time-out.
        QVERIFY2(elapsed >= 780, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    }

    void lateAnswerIsReturnedByTheNextExchange()
    {
        WindowHarness harness;
        harness.model().scriptReply("FIRST?", emu::Reply::answer("late", 700ms));
        harness.model().scriptReply("SECOND?", emu::Reply::answer("second"));

        QVERIFY(send(harness, QStringLiteral("FIRST?")).isEmpty());
        // Until the first answer is ready, with nobody reading: 700 ms after its command, on
        // the emulated instrument's clock.
        const qint64 readyMs = harness.model().commandLog().constLast().receivedMs + 700;
        QTRY_VERIFY2_WITH_TIMEOUT(harness.model().elapsedMs() >= readyMs,
                                  "the late answer never became ready", 5000);
        QCOMPARE(send(harness, QStringLiteral("SECOND?")), QByteArray("late"));
        QCOMPARE(send(harness, QStringLiteral("*IDN?")), QByteArray("second"));
    }

    void afterUnplugBothTransfersFailAtOnce()
    {
        WindowHarness harness;
        QVERIFY(!send(harness, QStringLiteral("*IDN?")).isEmpty());
        harness.instrument().unplug();

        QElapsedTimer clock;
        clock.start();
        QVERIFY(send(harness, QStringLiteral("*IDN?")).isEmpty());
        QVERIFY(send(harness, QStringLiteral(":DATA:WAVE:SCREen:CH1?")).isEmpty());
        QVERIFY2(clock.elapsed() < 250, qPrintable(QString::number(clock.elapsed())));
    }

    void noBytesOfAnEarlierAnswerAppearInALaterOne()
    {
        WindowHarness harness;
        harness.model().scriptReply("LONG?", emu::Reply::answer(QByteArray(5000, 'L')));
        harness.model().scriptReply("SHORT?", emu::Reply::answer("s"));
        harness.model().scriptReply("EMPTY?", emu::Reply::answer(QByteArray()));
        harness.model().scriptReply("NOTHING?", emu::Reply::nothing());

        QCOMPARE(send(harness, QStringLiteral("LONG?")).size(), 5000);
        QCOMPARE(send(harness, QStringLiteral("SHORT?")), QByteArray("s"));
        QCOMPARE(send(harness, QStringLiteral("EMPTY?")), QByteArray());
        QCOMPARE(send(harness, QStringLiteral("NOTHING?")), QByteArray());
    }
};

QTEST_MAIN(TransportTest)
#include "tst_transport.moc"
