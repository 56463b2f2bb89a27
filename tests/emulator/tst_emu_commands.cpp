// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The instrument's command set as the host and the console use it: settings are taken and
// acknowledged with an empty answer, read back by their queries, bad arguments change
// nothing, and commands the instrument does not know get no answer at all.

#include "modelprobe.h"

#include <QtTest>

using emu::InstrumentModel;
using emu::Reply;

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void identityIsOneLineOfFourFields();
    void settingIsAcknowledgedAndReadBack_data();
    void settingIsAcknowledgedAndReadBack();
    void badArgumentIsAcknowledgedAndIgnored_data();
    void badArgumentIsAcknowledgedAndIgnored();
    void unknownCommandGetsNoAnswer_data();
    void unknownCommandGetsNoAnswer();
};

void TestCommands::identityIsOneLineOfFourFields()
{
    InstrumentModel model;
    const Reply reply = model.handleCommand("*IDN?");
    QCOMPARE(reply.kind, Reply::Kind::Answer);
    QCOMPARE(reply.data, model.identity());
    const QByteArrayList fields = reply.data.split(',');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.first(), QByteArray("Tormesk"));
    for (const QByteArray &field : fields)
        QVERIFY2(!field.isEmpty() && field.trimmed() == field, field.constData());
}

void TestCommands::settingIsAcknowledgedAndReadBack_data()
{
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("expected");

    // The panels' own spellings and argument texts.
    QTest::newRow("display") << QByteArrayList{":CH1:DISPlay OFF"} << QByteArray(":CH1:DISPlay?")
                             << QByteArray("OFF");
    QTest::newRow("coupling") << QByteArrayList{":CH2:COUPling GND"} << QByteArray(":CH2:COUPling?")
                              << QByteArray("GND");
    QTest::newRow("probe") << QByteArrayList{":CH1:PROBe 100X"} << QByteArray(":CH1:PROBe?")
                           << QByteArray("100X");
    QTest::newRow("CH1 list style 10V")
        << QByteArrayList{":CH1:SCALe 10V"} << QByteArray(":CH1:SCALe?") << QByteArray("10.0V");
    QTest::newRow("CH1 list style 2.0V")
        << QByteArrayList{":CH1:SCALe 2.0V"} << QByteArray(":CH1:SCALe?") << QByteArray("2.00V");
    QTest::newRow("CH2 list style 10.0mV")
        << QByteArrayList{":CH2:SCALe 10.0mV"} << QByteArray(":CH2:SCALe?") << QByteArray("10.0mV");
    QTest::newRow("scale 500mV") << QByteArrayList{":CH2:SCALe 500mV"} << QByteArray(":CH2:SCALe?")
                                 << QByteArray("500mV");
    QTest::newRow("channel offset")
        << QByteArrayList{":CH2:OFFSet -3.7"} << QByteArray(":CH2:OFFSet?") << QByteArray("-3.7");
    QTest::newRow("inverse") << QByteArrayList{":CH2:INVErse ON"} << QByteArray(":CH2:INVErse?")
                             << QByteArray("ON");
    QTest::newRow("fastest time base") << QByteArrayList{":HORIzontal:SCALe 5.0ns"}
                                       << QByteArray(":HORIzontal:SCALe?") << QByteArray("5.0ns");
    QTest::newRow("slowest time base") << QByteArrayList{":HORIzontal:SCALe 1000s"}
                                       << QByteArray(":HORIzontal:SCALe?") << QByteArray("1000s");
    QTest::newRow("time base 10us") << QByteArrayList{":HORIzontal:SCALe 10us"}
                                    << QByteArray(":HORIzontal:SCALe?") << QByteArray("10us");
    QTest::newRow("horizontal offset") << QByteArrayList{":HORIzontal:OFFset -2.5"}
                                       << QByteArray(":HORIzontal:OFFset?") << QByteArray("-2.5");
    QTest::newRow("horizontal offset zero") << QByteArrayList{":HORIzontal:OFFset -0"}
                                            << QByteArray(":HORIzontal:OFFset?") << QByteArray("0");
    QTest::newRow("trigger source") << QByteArrayList{":TRIGger:SINGle:SOURce CH2"}
                                    << QByteArray(":TRIGger:SINGle:SOURce?") << QByteArray("CH2");
    QTest::newRow("trigger coupling")
        << QByteArrayList{":TRIGger:SINGle:COUPling AC"} << QByteArray(":TRIGger:SINGle:COUPling?")
        << QByteArray("AC");
    QTest::newRow("trigger slope") << QByteArrayList{":TRIGger:SINGle:EDGe FALL"}
                                   << QByteArray(":TRIGger:SINGle:EDGe?") << QByteArray("FALL");
    QTest::newRow("trigger sweep") << QByteArrayList{":TRIGger:SINGle:SWEep SING"}
                                   << QByteArray(":TRIGger:SINGle:SWEep?") << QByteArray("SING");
    QTest::newRow("trigger level")
        << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel 0.25V"}
        << QByteArray(":TRIGger:SINGle:EDGE:LEVel?") << QByteArray("250mV");
    QTest::newRow("trigger level -10V")
        << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel -10V"}
        << QByteArray(":TRIGger:SINGle:EDGE:LEVel?") << QByteArray("-10.0V");
    QTest::newRow("function") << QByteArrayList{":FUNC StairUD"} << QByteArray(":FUNC?")
                              << QByteArray("StairUD");
    QTest::newRow("amplitude") << QByteArrayList{":FUNCtion:AMPLitude 5"}
                               << QByteArray(":FUNCtion:AMPLitude?") << QByteArray("5");
    QTest::newRow("frequency 1e+06") << QByteArrayList{":FUNCtion:FREQuency 1e+06"}
                                     << QByteArray(":FUNCtion:FREQuency?") << QByteArray("1e+06");
    QTest::newRow("frequency 12345.7")
        << QByteArrayList{":FUNCtion:FREQuency 12345.7"} << QByteArray(":FUNCtion:FREQuency?")
        << QByteArray("12345.7");
    QTest::newRow("generator offset") << QByteArrayList{":FUNCtion:OFFSet -2.5"}
                                      << QByteArray(":FUNCtion:OFFSet?") << QByteArray("-2.5");
    QTest::newRow("pulse width 1e-05") << QByteArrayList{":FUNCtion:WIDTh 1e-05"}
                                       << QByteArray(":FUNCtion:WIDTh?") << QByteArray("1e-05");
    QTest::newRow("output") << QByteArrayList{":CHAN OFF"} << QByteArray(":CHAN?")
                            << QByteArray("OFF");

    // SCPI forms a console user may type: short keywords, any letter case.
    QTest::newRow("short lower-case keywords")
        << QByteArrayList{":ch1:scal 2.0V"} << QByteArray(":CH1:SCALe?") << QByteArray("2.00V");
    QTest::newRow("long keywords") << QByteArrayList{":TRIGGER:SINGLE:EDGE:LEVEL 120mV"}
                                   << QByteArray(":TRIG:SING:EDG:LEV?") << QByteArray("120mV");
    QTest::newRow("function name in other case")
        << QByteArrayList{":FUNCtion besselj"} << QByteArray(":FUNC?") << QByteArray("Besselj");

    // The probe factor changes the volts-per-division readout, not the front end's gain.
    QTest::newRow("probe multiplies the readout")
        << QByteArrayList{":CH1:PROBe 10X"} << QByteArray(":CH1:SCALe?") << QByteArray("10.0V");
    QTest::newRow("scale set under a probe")
        << QByteArrayList{":CH1:PROBe 10X", ":CH1:SCALe 1.0V", ":CH1:PROBe 1X"}
        << QByteArray(":CH1:SCALe?") << QByteArray("100mV");
}

void TestCommands::settingIsAcknowledgedAndReadBack()
{
    QFETCH(QByteArrayList, settings);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, expected);

    InstrumentModel model;
    QVERIFY(modelprobe::applySettings(model, settings));
    const Reply answer = model.handleCommand(query);
    QCOMPARE(answer.kind, Reply::Kind::Answer);
    QCOMPARE(answer.data, expected);
}

void TestCommands::badArgumentIsAcknowledgedAndIgnored_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("powerOnValue");

    QTest::newRow("scale not a 1-2-5 step")
        << QByteArray(":CH1:SCALe 3V") << QByteArray(":CH1:SCALe?") << QByteArray("1.00V");
    QTest::newRow("scale beyond the front end")
        << QByteArray(":CH1:SCALe 20V") << QByteArray(":CH1:SCALe?") << QByteArray("1.00V");
    QTest::newRow("scale missing")
        << QByteArray(":CH1:SCALe") << QByteArray(":CH1:SCALe?") << QByteArray("1.00V");
    QTest::newRow("coupling") << QByteArray(":CH1:COUPling HF") << QByteArray(":CH1:COUPling?")
                              << QByteArray("DC");
    QTest::newRow("probe") << QByteArray(":CH2:PROBe 2X") << QByteArray(":CH2:PROBe?")
                           << QByteArray("1X");
    QTest::newRow("channel offset too far")
        << QByteArray(":CH1:OFFSet 10.5") << QByteArray(":CH1:OFFSet?") << QByteArray("0");
    QTest::newRow("channel offset not a number")
        << QByteArray(":CH1:OFFSet 2div") << QByteArray(":CH1:OFFSet?") << QByteArray("0");
    QTest::newRow("time base between steps")
        << QByteArray(":HORIzontal:SCALe 3ms") << QByteArray(":HORIzontal:SCALe?")
        << QByteArray("500us");
    QTest::newRow("time base beyond the list")
        << QByteArray(":HORIzontal:SCALe 2000s") << QByteArray(":HORIzontal:SCALe?")
        << QByteArray("500us");
    QTest::newRow("sweep") << QByteArray(":TRIGger:SINGle:SWEep ONCE")
                           << QByteArray(":TRIGger:SINGle:SWEep?") << QByteArray("AUTO");
    QTest::newRow("level in the wrong unit")
        << QByteArray(":TRIGger:SINGle:EDGE:LEVel 0.25A")
        << QByteArray(":TRIGger:SINGle:EDGE:LEVel?") << QByteArray("0.00mV");
    QTest::newRow("function") << QByteArray(":FUNC Triangle") << QByteArray(":FUNC?")
                              << QByteArray("SINE");
    QTest::newRow("frequency zero") << QByteArray(":FUNCtion:FREQuency 0")
                                    << QByteArray(":FUNCtion:FREQuency?") << QByteArray("1000");
    QTest::newRow("amplitude not finite") << QByteArray(":FUNCtion:AMPLitude nan")
                                          << QByteArray(":FUNCtion:AMPLitude?") << QByteArray("2");
    QTest::newRow("pulse width negative") << QByteArray(":FUNCtion:WIDTh -1e-05")
                                          << QByteArray(":FUNCtion:WIDTh?") << QByteArray("0.0001");
    QTest::newRow("output") << QByteArray(":CHAN MAYBE") << QByteArray(":CHAN?")
                            << QByteArray("ON");
}

void TestCommands::badArgumentIsAcknowledgedAndIgnored()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, powerOnValue);

    InstrumentModel model;
    QVERIFY(modelprobe::applySettings(model, {setting}));
    QCOMPARE(model.handleCommand(query).data, powerOnValue);
}

void TestCommands::unknownCommandGetsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("command");

    QTest::newRow("unknown query") << QByteArray(":BOGUs?");
    QTest::newRow("no third channel") << QByteArray(":CH3:SCALe 1.0V");
    QTest::newRow("no third waveform") << QByteArray(":DATA:WAVE:SCREen:CH3?");
    QTest::newRow("keyword too many") << QByteArray(":CH1:SCALe:EXTRa 1.0V");
    QTest::newRow("keyword too few") << QByteArray(":CH1 1.0V");
    QTest::newRow("header without its question mark") << QByteArray(":DATa:WAVe:SCReen:HEAD");
    QTest::newRow("keyword neither short nor long") << QByteArray(":HORIz:SCALe 1.0ms");
    QTest::newRow("unknown common command") << QByteArray("*TST?");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("colon alone") << QByteArray(":");
}

void TestCommands::unknownCommandGetsNoAnswer()
{
    QFETCH(QByteArray, command);

    InstrumentModel model;
    QCOMPARE(model.handleCommand(command).kind, Reply::Kind::Nothing);
    QCOMPARE(model.handleCommand(":HORIzontal:SCALe?").data, QByteArray("500us"));
}

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_emu_commands.moc"
