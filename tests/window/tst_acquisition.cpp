// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// One refresh per timer tick: four queries, a size check, a new screen image.

#include "instrument/screenheader.h"
#include "instrument/settingtable.h"
#include "refresh/refreshscheduler.h"
#include "screen/screenimage.h"
#include "windowharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

class AcquisitionTest : public QObject
{
    Q_OBJECT

private:
    static qint64 labelPictureKey(WindowHarness &harness)
    {
        return harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey();
    }

    // A waveform answer: four prefix bytes, then 600 samples from `sample(i)`.
    template <typename Sample> static QByteArray waveformAnswer(Sample sample)
    {
        QByteArray answer("\x58\x02\0\0", 4);
        for (int i = 0; i < 600; ++i)
            answer.append(char(sample(i)));
        return answer;
    }

    static QByteArray headerAnswer()
    {
        const QJsonObject ch1{{"DISPLAY", "ON"}, {"SCALE", "1.00V"}, {"COUPLING", "DC"}};
        const QJsonObject ch2{{"DISPLAY", "ON"}, {"SCALE", "2.00V"}, {"COUPLING", "AC"}};
        const QJsonObject trigger{
            {"Channel", "CH1"}, {"Coupling", "DC"}, {"Edge", "RISE"}, {"Level", "0.00V"}};
        const QJsonObject header{{"TIMEBASE", QJsonObject{{"SCALE", "500us"}}},
                                 {"SAMPLE", QJsonObject{{"SAMPLERATE", "1MSa/s"}}},
                                 {"CHANNEL", QJsonArray{ch1, ch2}},
                                 {"RUNSTATUS", "TRIG'D"},
                                 {"Trig", QJsonObject{{"Items", trigger}}}};
        return QByteArray(4, '\0') + QJsonDocument(header).toJson(QJsonDocument::Compact);
    }

    static bool isElapsedTimeLine(const QString &message)
    {
        static const QRegularExpression form(QStringLiteral("^\"\\d+ ms\"$"));
        return form.match(message).hasMatch();
    }

private slots:
    void eachTickSendsTheFourQueriesInOrderAndRenewsThePicture()
    {
        WindowHarness harness;
        const qint64 before = labelPictureKey(harness);

        const qsizetype readBack = SettingTable::readBackQueries().size();
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 8 + readBack, 4000);
        const QStringList cycle = {":DATa:WAVe:SCReen:HEAD?", ":HORIzontal:OFFset?",
                                   ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"};
        QCOMPARE(harness.commands().mid(0, 4), cycle);
        // Between the first two refreshes, the settings the header does not report are read
        // back, from the first.
        QCOMPARE(harness.commands().mid(4, 1), QStringList{":CH1:PROBe?"});
        QCOMPARE(harness.commands().mid(4 + readBack, 4), cycle);

        const qint64 afterTwoCycles = labelPictureKey(harness);
        QVERIFY(afterTwoCycles != before);
        QCOMPARE(harness.widget<QLabel>(QStringLiteral("label"))->pixmap().size(), QSize(960, 720));
    }

    void waveformOfTheWrongSizeKeepsThePictureAndLogsBothSizes_data()
    {
        QTest::addColumn<int>("ch1Size");
        QTest::addColumn<int>("ch2Size");
        QTest::addColumn<QString>("sizesLine");
        QTest::newRow("CH2 one byte short") << 604 << 603 << "604 603";
        QTest::newRow("CH1 one byte long") << 605 << 604 << "605 604";
        QTest::newRow("both empty") << 0 << 0 << "0 0";
    }

    void waveformOfTheWrongSizeKeepsThePictureAndLogsBothSizes()
    {
        QFETCH(int, ch1Size);
        QFETCH(int, ch2Size);
        QFETCH(QString, sizesLine);

        WindowHarness harness;
        // First a good cycle, so the label holds a screen image of its own, and the read-back's
        // question that follows the first picture answered: then only the next refresh comes.
        auto *scheduler = harness.window().findChild<RefreshScheduler *>();
        QTRY_VERIFY2_WITH_TIMEOUT(harness.commands().size() >= 5 && !scheduler->isRefreshing(),
                                  qPrintable(harness.commands().join(QLatin1Char('\n'))), 5000);
        QVERIFY2(harness.waitForLinkIdle(), "the read-back's question was not answered");
        const qint64 goodPicture = labelPictureKey(harness);

        harness.model().scriptReply(":DATA:WAVE:SCREen:CH1?",
                                    emu::Reply::answer(QByteArray(ch1Size, '\x05')));
        harness.model().scriptReply(":DATA:WAVE:SCREen:CH2?",
                                    emu::Reply::answer(QByteArray(ch2Size, '\x05')));
        harness.clearCommands();
        DebugCapture debug;
        QTRY_VERIFY_WITH_TIMEOUT(debug.messages().size() >= 2, 4000);

        const QStringList messages = debug.messages();
        QVERIFY2(isElapsedTimeLine(messages.at(0)), qPrintable(messages.at(0)));
        QCOMPARE(messages.at(1), sizesLine);
        QCOMPARE(labelPictureKey(harness), goodPicture);
        QCOMPARE(harness.commands().size(), 4);
    }

    void everyCycleWritesItsElapsedTime()
    {
        DebugCapture debug;
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) { model.setAnswerLimit(0); });
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 8, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(!harness.window().findChild<RefreshScheduler *>()->isRefreshing(),
                                  "the refresh did not end", 5000);

        // Startup identity (empty, as every answer is cut to nothing), then per cycle the
        // elapsed time followed by the sizes of two empty waveform answers.
        QStringList messages = debug.messages();
        QCOMPARE(messages.takeFirst(), QStringLiteral("\"\""));
        QVERIFY(messages.size() >= 4);
        for (int i = 0; i + 1 < messages.size(); i += 2) {
            QVERIFY2(isElapsedTimeLine(messages.at(i)), qPrintable(messages.at(i)));
            QCOMPARE(messages.at(i + 1), QStringLiteral("0 0"));
        }
    }

    void pictureIsDrawnFromTheOffsetAndBothChannelAnswers_data()
    {
        QTest::addColumn<QByteArray>("offsetAnswer");
        QTest::addColumn<QByteArray>("data1");
        QTest::addColumn<QByteArray>("data2");
        const QByteArray ramp = waveformAnswer([](int i) { return i % 200 - 100; });
        const QByteArray high = waveformAnswer([](int) { return 60; });
        const QByteArray square = waveformAnswer([](int i) { return (i / 50) % 2 ? 80 : -80; });
        const QByteArray low = waveformAnswer([](int i) { return -40 + i % 7; });
        QTest::newRow("positive offset, ramp and level") << QByteArray("0.25") << ramp << high;
        QTest::newRow("negative offset, square and low") << QByteArray("-3.5") << square << low;
        QTest::newRow("offset in white space, swapped shapes")
            << QByteArray(" 12\n") << high << ramp;
    }

    // The offset answer reaches the "T: ... div" annotation, the CH1 answer the yellow trace
    // and the CH2 answer the cyan one: the window's picture equals the one drawn from these
    // answers, and differs from one drawn with the offset lost or the channels swapped.
    void pictureIsDrawnFromTheOffsetAndBothChannelAnswers()
    {
        QFETCH(QByteArray, offsetAnswer);
        QFETCH(QByteArray, data1);
        QFETCH(QByteArray, data2);

        WindowHarness harness(
            WindowHarness::Log::ClearAfterStartup, [&](emu::InstrumentModel &model) {
                model.scriptReply(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer()),
                                  -1);
                model.scriptReply(":HORIzontal:OFFset?", emu::Reply::answer(offsetAnswer), -1);
                model.scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(data1), -1);
                model.scriptReply(":DATA:WAVE:SCREen:CH2?", emu::Reply::answer(data2), -1);
            });
        const qint64 background = labelPictureKey(harness);
        QTRY_VERIFY_WITH_TIMEOUT(labelPictureKey(harness) != background, 4000);

        const ScreenHeader header = readScreenHeader(headerAnswer());
        const float hoffset = readHorizontalOffset(offsetAnswer);
        QVERIFY(hoffset != 0.0f);
        const QImage expected = drawScreenImage(header, hoffset, data1, data2).toImage();
        QVERIFY(expected != drawScreenImage(header, 0.0f, data1, data2).toImage());
        QVERIFY(expected != drawScreenImage(header, hoffset, data2, data1).toImage());

        const QImage shown = harness.widget<QLabel>(QStringLiteral("label"))->pixmap().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    void headerOfFourBytesOrFewerStillLetsTheCycleRunOn()
    {
        WindowHarness harness;
        harness.model().scriptReply(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer("abcd"));
        const qint64 before = labelPictureKey(harness);
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 4, 4000);
        QTRY_VERIFY2_WITH_TIMEOUT(!harness.window().findChild<RefreshScheduler *>()->isRefreshing(),
                                  "the refresh did not end", 5000);
        QCOMPARE(harness.commands().mid(1, 3),
                 QStringList(
                     {":HORIzontal:OFFset?", ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"}));
        // Two good waveforms: drawn although the header said nothing.
        QVERIFY(labelPictureKey(harness) != before);
    }
};

QTEST_MAIN(AcquisitionTest)
#include "tst_acquisition.moc"
