// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The screen header the host reads once a second: a length prefix, then a compact JSON
// object with every member the host reads, each of the right type, following the settings.

#include "modelprobe.h"

#include <QtTest>

using emu::InstrumentModel;

class TestScreenHeader : public QObject
{
    Q_OBJECT

private slots:
    void answerIsLengthPrefixedCompactJson();
    void powerOnHeader_data();
    void powerOnHeader();
    void headerFollowsSettings_data();
    void headerFollowsSettings();
};

void TestScreenHeader::answerIsLengthPrefixedCompactJson()
{
    InstrumentModel model;
    const QByteArray answer = model.handleCommand(":DATa:WAVe:SCReen:HEAD?").data;
    QVERIFY(answer.size() > 4);
    QCOMPARE(qFromLittleEndian<quint32>(answer.constData()), quint32(answer.size() - 4));
    const QByteArray json = answer.mid(4);
    QVERIFY(!json.contains('\n'));
    QJsonParseError error;
    QVERIFY(QJsonDocument::fromJson(json, &error).isObject());
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(modelprobe::valueAt(modelprobe::screenHeader(model), QStringLiteral("CHANNEL"))
                 .toArray()
                 .size(),
             2);
}

void TestScreenHeader::powerOnHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected");

    // Every member the host reads is a string; a number or a missing member would blank the
    // host's annotation.
    QTest::newRow("time base") << "TIMEBASE/SCALE" << QJsonValue("500us");
    QTest::newRow("sample rate") << "SAMPLE/SAMPLERATE" << QJsonValue("1.00MSa/s");
    QTest::newRow("CH1 display") << "CHANNEL/0/DISPLAY" << QJsonValue("ON");
    QTest::newRow("CH2 display") << "CHANNEL/1/DISPLAY" << QJsonValue("ON");
    QTest::newRow("CH1 scale") << "CHANNEL/0/SCALE" << QJsonValue("1.00V");
    QTest::newRow("CH2 scale") << "CHANNEL/1/SCALE" << QJsonValue("1.00V");
    QTest::newRow("CH1 coupling") << "CHANNEL/0/COUPLING" << QJsonValue("DC");
    QTest::newRow("CH2 coupling") << "CHANNEL/1/COUPLING" << QJsonValue("DC");
    QTest::newRow("run status") << "RUNSTATUS" << QJsonValue("TRIG'D");
    QTest::newRow("trigger channel") << "Trig/Items/Channel" << QJsonValue("CH1");
    QTest::newRow("trigger coupling") << "Trig/Items/Coupling" << QJsonValue("DC");
    QTest::newRow("trigger edge") << "Trig/Items/Edge" << QJsonValue("RISE");
    QTest::newRow("trigger level") << "Trig/Items/Level" << QJsonValue("0.00mV");
    // Members the host does not read, for a console user and for completeness.
    QTest::newRow("horizontal offset") << "TIMEBASE/HOFFSET" << QJsonValue(0);
    QTest::newRow("CH1 probe") << "CHANNEL/0/PROBE" << QJsonValue("1X");
    QTest::newRow("CH2 offset") << "CHANNEL/1/OFFSET" << QJsonValue(0);
    QTest::newRow("CH1 inverse") << "CHANNEL/0/INVERSE" << QJsonValue("OFF");
    QTest::newRow("trigger sweep") << "Trig/Items/Sweep" << QJsonValue("AUTO");
    QTest::newRow("points on screen") << "SAMPLE/FULLSCREEN" << QJsonValue(600);
}

void TestScreenHeader::powerOnHeader()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);

    InstrumentModel model;
    QCOMPARE(modelprobe::valueAt(modelprobe::screenHeader(model), path), expected);
}

void TestScreenHeader::headerFollowsSettings_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected");

    QTest::newRow("time base") << QByteArray(":HORIzontal:SCALe 1.0ms") << "TIMEBASE/SCALE"
                               << QJsonValue("1.0ms");
    QTest::newRow("sample rate follows time base")
        << QByteArray(":HORIzontal:SCALe 10us") << "SAMPLE/SAMPLERATE" << QJsonValue("50.0MSa/s");
    QTest::newRow("sample rate at its limit")
        << QByteArray(":HORIzontal:SCALe 5.0ns") << "SAMPLE/SAMPLERATE" << QJsonValue("500MSa/s");
    QTest::newRow("sample rate at the slowest time base")
        << QByteArray(":HORIzontal:SCALe 1000s") << "SAMPLE/SAMPLERATE" << QJsonValue("500mSa/s");
    QTest::newRow("horizontal offset")
        << QByteArray(":HORIzontal:OFFset -2.5") << "TIMEBASE/HOFFSET" << QJsonValue(-2.5);
    QTest::newRow("CH2 display off")
        << QByteArray(":CH2:DISPlay OFF") << "CHANNEL/1/DISPLAY" << QJsonValue("OFF");
    QTest::newRow("CH1 display stays")
        << QByteArray(":CH2:DISPlay OFF") << "CHANNEL/0/DISPLAY" << QJsonValue("ON");
    QTest::newRow("CH1 scale") << QByteArray(":CH1:SCALe 10V") << "CHANNEL/0/SCALE"
                               << QJsonValue("10.0V");
    QTest::newRow("CH2 scale") << QByteArray(":CH2:SCALe 20.0mV") << "CHANNEL/1/SCALE"
                               << QJsonValue("20.0mV");
    QTest::newRow("CH2 probe scales the readout")
        << QByteArray(":CH2:PROBe 1000X") << "CHANNEL/1/SCALE" << QJsonValue("1.00kV");
    QTest::newRow("CH1 coupling") << QByteArray(":CH1:COUPling AC") << "CHANNEL/0/COUPLING"
                                  << QJsonValue("AC");
    QTest::newRow("CH2 coupling") << QByteArray(":CH2:COUPling GND") << "CHANNEL/1/COUPLING"
                                  << QJsonValue("GND");
    QTest::newRow("CH2 offset") << QByteArray(":CH2:OFFSet 1.5") << "CHANNEL/1/OFFSET"
                                << QJsonValue(1.5);
    QTest::newRow("CH1 inverse") << QByteArray(":CH1:INVErse ON") << "CHANNEL/0/INVERSE"
                                 << QJsonValue("ON");
    QTest::newRow("trigger channel")
        << QByteArray(":TRIGger:SINGle:SOURce CH2") << "Trig/Items/Channel" << QJsonValue("CH2");
    QTest::newRow("trigger coupling")
        << QByteArray(":TRIGger:SINGle:COUPling AC") << "Trig/Items/Coupling" << QJsonValue("AC");
    QTest::newRow("trigger edge") << QByteArray(":TRIGger:SINGle:EDGe FALL") << "Trig/Items/Edge"
                                  << QJsonValue("FALL");
    QTest::newRow("trigger level") << QByteArray(":TRIGger:SINGle:EDGE:LEVel 1.2V")
                                   << "Trig/Items/Level" << QJsonValue("1.20V");
    QTest::newRow("negative trigger level") << QByteArray(":TRIGger:SINGle:EDGE:LEVel -0.001V")
                                            << "Trig/Items/Level" << QJsonValue("-1.00mV");
    QTest::newRow("trigger sweep")
        << QByteArray(":TRIGger:SINGle:SWEep NORM") << "Trig/Items/Sweep" << QJsonValue("NORM");
}

void TestScreenHeader::headerFollowsSettings()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);

    InstrumentModel model;
    QVERIFY(modelprobe::applySettings(model, {setting}));
    QCOMPARE(modelprobe::valueAt(modelprobe::screenHeader(model), path), expected);
}

QTEST_GUILESS_MAIN(TestScreenHeader)
#include "tst_emu_screenheader.moc"
