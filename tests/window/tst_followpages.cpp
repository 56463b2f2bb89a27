// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The settings pages follow the instrument: after each good refresh every reported field
// shows the instrument's value, except a field the user changed since its page's last APPLY,
// which stays pending (marker, "APPLY (n)") until APPLY sends the page, or until the user sets
// it back on the instrument's value.

#include "expectedcommands.h"
#include "pages/pagefollower.h"
#include "state/instrumentsettings.h"
#include "windowharness.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using Texts = QMap<QString, QString>;
using Changes = QList<QPair<QString, int>>;
Q_DECLARE_METATYPE(Changes)

namespace {

// ctest also runs these tests in German and Spanish (tst_followpages_de_DE, ...): there the
// pages must match the instrument's words just the same, while the notes are the translation's
// and are read in the C locale only.
bool notesInEnglish()
{
    const char *note = "The instrument reports \"%1\", which this list cannot show.";
    return PageFollower::tr(note) == QLatin1String(note);
}

// The instrument set away from its power-on values on its front panel before the program
// starts: every reported field differs from the page's start value.
const QList<QByteArray> kFrontPanel = {":HORIzontal:SCALe 2.0ms",
                                       ":HORIzontal:OFFset -2.5",
                                       ":CH1:COUPling AC",
                                       ":CH1:SCALe 2.00V",
                                       ":CH2:DISPlay OFF",
                                       ":CH2:COUPling GND",
                                       ":CH2:SCALe 500mV",
                                       ":TRIGger:SINGle:SOURce CH2",
                                       ":TRIGger:SINGle:COUPling AC",
                                       ":TRIGger:SINGle:EDGe FALL",
                                       ":TRIGger:SINGle:EDGe:LEVel 1.2V"};

void setFrontPanel(emu::InstrumentModel &model)
{
    for (const QByteArray &setting : kFrontPanel)
        QVERIFY2(model.setFromFrontPanel(setting), setting.constData());
}

// A screen header answer with these texts (keys as below; a missing key is left out).
QByteArray headerAnswer(const Texts &t)
{
    const auto channel = [&t](const QString &n) {
        return QJsonObject{{"DISPLAY", t.value(n + "Disp")},
                           {"SCALE", t.value(n + "Scale")},
                           {"COUPLING", t.value(n + "Coupling")}};
    };
    const QJsonObject items{{"Channel", t.value("trigChannel")},
                            {"Coupling", t.value("trigCoupling")},
                            {"Edge", t.value("trigEdge")},
                            {"Level", t.value("trigLevel")}};
    const QJsonObject header{{"TIMEBASE", QJsonObject{{"SCALE", t.value("timebase")}}},
                             {"SAMPLE", QJsonObject{{"SAMPLERATE", "1.00MSa/s"}}},
                             {"CHANNEL", QJsonArray{channel("ch1"), channel("ch2")}},
                             {"RUNSTATUS", "TRIG'D"},
                             {"Trig", QJsonObject{{"Items", items}}}};
    return QByteArrayLiteral("\x10\x01\x00\x00") +
           QJsonDocument(header).toJson(QJsonDocument::Compact);
}

// Every value away from the page's start values.
const Texts kBase = {{"timebase", "500us"}, {"ch1Disp", "ON"},      {"ch1Scale", "5.00V"},
                     {"ch1Coupling", "DC"}, {"ch2Disp", "ON"},      {"ch2Scale", "200mV"},
                     {"ch2Coupling", "AC"}, {"trigChannel", "CH2"}, {"trigCoupling", "AC"},
                     {"trigEdge", "FALL"},  {"trigLevel", "1.20V"}};

qint64 pictureKey(WindowHarness &harness)
{
    return harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey();
}

void waitForRefresh(WindowHarness &harness)
{
    const qint64 before = pictureKey(harness);
    QTRY_VERIFY_WITH_TIMEOUT(pictureKey(harness) != before, 5000);
}

// Two new pictures: the second refresh surely began after the instrument's answer was changed
// (a refresh may be under way while the test changes it).
void waitForRefreshAfterChange(WindowHarness &harness)
{
    waitForRefresh(harness);
    waitForRefresh(harness);
}

// The field's value as a text: a list's current item, a slider's position.
QString shown(WindowHarness &harness, const QString &name)
{
    if (auto *list = harness.widget<QComboBox>(name))
        return list->currentText();
    if (auto *slider = harness.widget<QSlider>(name))
        return QString::number(slider->value());
    return QStringLiteral("<no field %1>").arg(name);
}

void change(WindowHarness &harness, const QString &name, int value)
{
    if (auto *list = harness.widget<QComboBox>(name))
        list->setCurrentIndex(value);
    else if (auto *slider = harness.widget<QSlider>(name))
        slider->setValue(value);
    else if (auto *spinBox = harness.widget<QDoubleSpinBox>(name))
        spinBox->setValue(value);
    else
        QFAIL(qPrintable(name));
}

// Refreshes at 100 ms, so the read-back (one query between two refreshes) ends soon.
void refreshQuickly(WindowHarness &harness)
{
    harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(3);
}

bool markerShown(WindowHarness &harness, const QString &field)
{
    auto *marker = harness.widget<QLabel>(QStringLiteral("pendingMarker_") + field);
    return marker && !marker->isHidden();
}

QString applyText(WindowHarness &harness, const QString &button)
{
    return harness.widget<QPushButton>(button)->text();
}

} // namespace

class FollowPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Nothing is known before the first refresh: no start value stands for the instrument's.
    void unknownUntilTheFirstRefreshThenTheInstruments()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        harness.window().show();
        // Before the first refresh: lists without an item, read-outs without a number.
        for (const QString &list :
             {"cbCh1On", "cbCh1Coupling", "cbCh1Scale", "cbCh2On", "cbCh2Coupling", "cbCh2Scale",
              "cbHorScale", "cbTrigSource", "cbTrigCoupling", "cbTrigSlope"})
            QCOMPARE(harness.widget<QComboBox>(list)->currentIndex(), -1);
        if (notesInEnglish()) {
            for (const QString &slider : {"sldHorOffset", "slTriggerLevel"})
                QVERIFY2(harness.widget<QWidget>(slider)->toolTip().contains("not reported"),
                         qPrintable(slider));
            for (const QString &readout : {"lcdHorOffset", "lcdTriggerLevel"})
                QVERIFY2(harness.widget<QLCDNumber>(readout)->toolTip().contains("? - "),
                         qPrintable(readout));
        }

        waitForRefresh(harness);
        const QList<QPair<QString, QString>> instrument = {
            {"cbCh1On", "ON"},        {"cbCh1Coupling", "AC"},  {"cbCh1Scale", "2.0V"},
            {"cbCh2On", "OFF"},       {"cbCh2Coupling", "GND"}, {"cbCh2Scale", "500mV"},
            {"cbHorScale", "2.0ms"},  {"sldHorOffset", "25"},   {"cbTrigSource", "CH2"},
            {"cbTrigCoupling", "AC"}, {"cbTrigSlope", "FALL"},  {"slTriggerLevel", "1200"}};
        for (const auto &[field, value] : instrument)
            QCOMPARE(shown(harness, field), value);
        // The read-outs follow their sliders.
        QCOMPARE(harness.widget<QLCDNumber>(QStringLiteral("lcdHorOffset"))->value(), 2.5);
        QCOMPARE(harness.widget<QLCDNumber>(QStringLiteral("lcdTriggerLevel"))->value(), 1.2);
        // Following the instrument is nobody's change: nothing pending, nothing sent.
        for (const QString &apply :
             {"btnApplyVertCh1", "btnApplyVertCh2", "btnApplyHoriz", "btnTriggerApply"})
            QCOMPARE(applyText(harness, apply), QStringLiteral("APPLY"));
        for (const QString &command : harness.commands())
            QVERIFY2(command.endsWith(QLatin1Char('?')), qPrintable(command));
    }

    void applyAfterOneChangeSendsTheInstrumentsOtherValues_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("CH1 probe") << "btnApplyVertCh1" << Changes{{"cbCH1Probe", 1}}
                                   << vertical("CH1", "ON", "AC", "10X", "2.0V", "0", "OFF");
        QTest::newRow("CH1 scale") << "btnApplyVertCh1" << Changes{{"cbCh1Scale", 3}}
                                   << vertical("CH1", "ON", "AC", "1X", "100mV", "0", "OFF");
        QTest::newRow("CH2 offset") << "btnApplyVertCh2" << Changes{{"sldCh2Offset", -37}}
                                    << vertical("CH2", "OFF", "GND", "1X", "500mV", "-3.7", "OFF");
        QTest::newRow("horizontal offset")
            << "btnApplyHoriz" << Changes{{"sldHorOffset", 10}} << horizontal("2.0ms", "-1");
        QTest::newRow("horizontal scale")
            << "btnApplyHoriz" << Changes{{"cbHorScale", 18}} << horizontal("5.0ms", "-2.5");
        QTest::newRow("trigger mode") << "btnTriggerApply" << Changes{{"cbTrigMode", 1}}
                                      << trigger("CH2", "AC", "FALL", "NORM", "1.2V");
        QTest::newRow("trigger level") << "btnTriggerApply" << Changes{{"slTriggerLevel", -250}}
                                       << trigger("CH2", "AC", "FALL", "AUTO", "-0.25V");
        // The generator puts out 2 Vpp: a new frequency keeps that amplitude, never the form's.
        QTest::newRow("generator frequency") << "btnGenApply" << Changes{{"sbGenFreq", 2000}}
                                             << generator("SINE", "2", "2000", "0", "0.0001", "ON");
        QTest::newRow("generator off") << "btnGenApply" << Changes{{"cbGenActive", 0}}
                                       << generator("SINE", "2", "1000", "0", "0.0001", "OFF");
    }

    void applyAfterOneChangeSendsTheInstrumentsOtherValues()
    {
        QFETCH(QString, button);
        QFETCH(Changes, changes);
        QFETCH(QStringList, expected);
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back of settings did not end");
        waitForRefresh(harness);

        for (const auto &[field, value] : changes)
            change(harness, field, value);
        QCOMPARE(applyText(harness, button), QStringLiteral("APPLY (1)"));
        harness.clearCommands();
        harness.widget<QPushButton>(button)->click();
        QTRY_COMPARE(harness.sentCommands(), expected);
        QCOMPARE(applyText(harness, button), QStringLiteral("APPLY"));
        QVERIFY(!markerShown(harness, changes.first().first));
    }

    void instrumentSideChangesAppearAndPendingChangesStay()
    {
        WindowHarness harness;
        harness.window().show();
        waitForRefresh(harness);
        QCOMPARE(shown(harness, "cbHorScale"), QStringLiteral("500us"));

        // The user picks a time base: pending.
        change(harness, "cbHorScale", 12);
        QVERIFY(markerShown(harness, "cbHorScale"));
        QCOMPARE(applyText(harness, "btnApplyHoriz"), QStringLiteral("APPLY (1)"));

        // Turned on the instrument itself: the offset and the level follow, the pending time
        // base stays the user's.
        harness.model().setFromFrontPanel(":HORIzontal:SCALe 5.0ms");
        harness.model().setFromFrontPanel(":HORIzontal:OFFset 3");
        harness.model().setFromFrontPanel(":TRIGger:SINGle:EDGe:LEVel 0.5V");
        QTRY_COMPARE_WITH_TIMEOUT(shown(harness, "slTriggerLevel"), QStringLiteral("500"), 5000);
        QCOMPARE(shown(harness, "sldHorOffset"), QStringLiteral("-30"));
        QCOMPARE(harness.widget<QLCDNumber>(QStringLiteral("lcdHorOffset"))->value(), -3.0);
        QCOMPARE(shown(harness, "cbHorScale"), QStringLiteral("50us"));
        QVERIFY(markerShown(harness, "cbHorScale"));
        QVERIFY(!markerShown(harness, "sldHorOffset"));
        QCOMPARE(applyText(harness, "btnTriggerApply"), QStringLiteral("APPLY"));

        // A console command is an instrument-side change too.
        harness.widget<QLineEdit>(QStringLiteral("leSCPI"))->setText(":CH1:COUPling GND");
        harness.widget<QPushButton>(QStringLiteral("btnSend"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(shown(harness, "cbCh1Coupling"), QStringLiteral("GND"), 5000);

        // A second change on the same page.
        change(harness, "sldHorOffset", 40);
        QVERIFY(markerShown(harness, "sldHorOffset"));
        QCOMPARE(applyText(harness, "btnApplyHoriz"), QStringLiteral("APPLY (2)"));
        waitForRefresh(harness);
        QCOMPARE(shown(harness, "sldHorOffset"), QStringLiteral("40"));

        harness.clearCommands();
        harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"))->click();
        QTRY_COMPARE(harness.sentCommands(), horizontal("50us", "-4"));
        QCOMPARE(applyText(harness, "btnApplyHoriz"), QStringLiteral("APPLY"));
        QVERIFY(!markerShown(harness, "cbHorScale"));
        QVERIFY(!markerShown(harness, "sldHorOffset"));

        // Applied: the page follows the instrument again.
        harness.model().setFromFrontPanel(":HORIzontal:SCALe 1.0ms");
        QTRY_COMPARE_WITH_TIMEOUT(shown(harness, "cbHorScale"), QStringLiteral("1.0ms"), 5000);
        QCOMPARE(applyText(harness, "btnApplyHoriz"), QStringLiteral("APPLY"));
    }

    // A field moved away and back onto the instrument's value is no longer pending: no marker,
    // no count on APPLY, nothing of it in what APPLY sends. A slider, a list and a spin box,
    // reported by the header and read back.
    void movedBackToTheInstrumentsValueIsNotPending_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("away");

        QTest::newRow("level slider (header)") << "slTriggerLevel"
                                               << "btnTriggerApply" << -250;
        QTest::newRow("offset slider (read back)") << "sldCh2Offset"
                                                   << "btnApplyVertCh2" << 15;
        QTest::newRow("time base list (header)") << "cbHorScale"
                                                 << "btnApplyHoriz" << 3;
        QTest::newRow("probe list (read back)") << "cbCH1Probe"
                                                << "btnApplyVertCh1" << 1;
        QTest::newRow("frequency spin box (read back)") << "sbGenFreq"
                                                        << "btnGenApply" << 2500;
    }

    void movedBackToTheInstrumentsValueIsNotPending()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(int, away);
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back of settings did not end");
        waitForRefresh(harness);
        const QString sends = harness.widget<QPushButton>(button)->toolTip();

        // The field's value as the instrument has it, in the field's own terms.
        QWidget *widget = harness.widget<QWidget>(field);
        int instrument = 0;
        if (auto *list = qobject_cast<QComboBox *>(widget))
            instrument = list->currentIndex();
        else if (auto *slider = qobject_cast<QSlider *>(widget))
            instrument = slider->value();
        else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(widget))
            instrument = int(spinBox->value());
        QVERIFY2(instrument != away, "the row's other value is the instrument's");

        change(harness, field, away);
        QVERIFY2(markerShown(harness, field), "moved away: no marker");
        QCOMPARE(applyText(harness, button), QStringLiteral("APPLY (1)"));
        QVERIFY2(harness.widget<QPushButton>(button)->toolTip() != sends,
                 "APPLY would send the same as before the change");

        change(harness, field, instrument);
        QVERIFY2(!markerShown(harness, field), "back on the instrument's value: still marked");
        QCOMPARE(applyText(harness, button), QStringLiteral("APPLY"));
        QCOMPARE(harness.widget<QPushButton>(button)->toolTip(), sends);

        // And it follows the instrument again, as a field nobody changed.
        waitForRefresh(harness);
        QVERIFY(!markerShown(harness, field));
        QCOMPARE(applyText(harness, button), QStringLiteral("APPLY"));
    }

    // Another pending change on the same page stays counted when one goes back.
    void onlyTheFieldMovedBackStopsBeingPending()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        waitForRefresh(harness);
        const int level = harness.widget<QSlider>(QStringLiteral("slTriggerLevel"))->value();
        change(harness, "slTriggerLevel", level + 100);
        change(harness, "cbTrigSlope", 0);
        QCOMPARE(applyText(harness, "btnTriggerApply"), QStringLiteral("APPLY (2)"));
        change(harness, "slTriggerLevel", level);
        QCOMPARE(applyText(harness, "btnTriggerApply"), QStringLiteral("APPLY (1)"));
        QVERIFY(!markerShown(harness, "slTriggerLevel"));
        QVERIFY(markerShown(harness, "cbTrigSlope"));
    }

    // The instrument's value is matched by what it means, not how the model writes it: a
    // level known as "1.20V" is the slider's 1200, a number "2000.0" the box's 2000, "2.00V"
    // per division the list's "2.0V".
    void theInstrumentsValueIsMatchedByValue_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("known");
        QTest::addColumn<int>("away");
        QTest::addColumn<int>("back");

        QTest::newRow("level 1.20V on the slider's 1200")
            << int(SettingTable::Id::TriggerLevel) << "1.20V" << 1500 << 1200;
        QTest::newRow("level 1200mV on the slider's 1200")
            << int(SettingTable::Id::TriggerLevel) << "1200mV" << -100 << 1200;
        QTest::newRow("frequency 2000.0 in the box's 2000")
            << int(SettingTable::Id::GeneratorFrequency) << "2000.0" << 1000 << 2000;
        QTest::newRow("frequency 2e+03 in the box's 2000")
            << int(SettingTable::Id::GeneratorFrequency) << "2e+03" << 1000 << 2000;
        QTest::newRow("scale 2.00V, the list's 2.0V")
            << int(SettingTable::Id::Ch1Scale) << "2.00V" << 1 << 5;
        QTest::newRow("word in lower case") << int(SettingTable::Id::Ch1Coupling) << "ac" << 2 << 1;
    }

    void theInstrumentsValueIsMatchedByValue()
    {
        QFETCH(int, id);
        QFETCH(QString, known);
        QFETCH(int, away);
        QFETCH(int, back);
        const SettingTable::Row &row = SettingTable::row(SettingTable::Id(id));
        InstrumentSettings settings([](const QList<QByteArray> &) {});
        PageFollower follower(&settings);
        QWidget page;
        QSlider slider;
        slider.setRange(-10000, 10000);
        QDoubleSpinBox spinBox;
        spinBox.setRange(0, 1e6);
        spinBox.setDecimals(2);
        QComboBox list;
        QWidget *field = nullptr;
        if (row.argument.kind == SettingTable::ArgumentKind::VoltsPerDivision) {
            list.addItems({"5.0mV", "10mV", "100mV", "500mV", "1.0V", "2.0V", "5.0V"});
            field = &list;
        } else if (row.argument.kind == SettingTable::ArgumentKind::Word) {
            list.addItems({"DC", "AC", "GND"});
            field = &list;
        } else if (row.argument.stepsPerUnit > 0) {
            field = &slider;
        } else {
            field = &spinBox;
        }
        field->setParent(&page);
        QLCDNumber readout;
        follower.bind(row, field, field == &slider ? &readout : nullptr);
        settings.report(row.id, known, InstrumentSettings::Origin::Applied);
        QVERIFY2(settings.isKnown(row.id), qPrintable(known));

        const auto set = [&](int value) {
            if (field == &list)
                list.setCurrentIndex(value);
            else if (field == &slider)
                slider.setValue(value);
            else
                spinBox.setValue(value);
        };
        set(away);
        QVERIFY2(settings.isPending(row.id), "moved away: not pending");
        set(back);
        QVERIFY2(!settings.isPending(row.id),
                 qPrintable(QStringLiteral("%1 still pending against \"%2\"")
                                .arg(*settings.effective(row.id), known)));
        QCOMPARE(settings.pendingCount(), 0);
    }

    void valuesAreMappedByValue_data()
    {
        QTest::addColumn<QString>("key");   // the header text changed from kBase
        QTest::addColumn<QString>("text");  // what the instrument writes
        QTest::addColumn<QString>("field"); // the field it goes to
        QTest::addColumn<QString>("shows"); // what the field shows afterwards
        QTest::addColumn<QString>("note");  // part of its tooltip; empty: no note

        const QString cannotShow = QStringLiteral("which this list cannot show");
        const QString cannotHold = QStringLiteral("which this slider cannot hold");
        const QString between = QStringLiteral("between two steps");
        QTest::newRow("2.00V is the CH1 item 2.0V") << "ch1Scale"
                                                    << "2.00V"
                                                    << "cbCh1Scale"
                                                    << "2.0V"
                                                    << "";
        QTest::newRow("2V is the CH2 item 2.00V") << "ch2Scale"
                                                  << "2V"
                                                  << "cbCh2Scale"
                                                  << "2.00V"
                                                  << "";
        QTest::newRow("0.5V is the item 500mV") << "ch1Scale"
                                                << "0.5V"
                                                << "cbCh1Scale"
                                                << "500mV"
                                                << "";
        QTest::newRow("10.0V is the CH1 item 10V") << "ch1Scale"
                                                   << "10.0V"
                                                   << "cbCh1Scale"
                                                   << "10V"
                                                   << "";
        QTest::newRow("1000us is the item 1.0ms") << "timebase"
                                                  << "1000us"
                                                  << "cbHorScale"
                                                  << "1.0ms"
                                                  << "";
        QTest::newRow("0.5ms is the item 500us") << "timebase"
                                                 << "0.5ms"
                                                 << "cbHorScale"
                                                 << "500us"
                                                 << "";
        QTest::newRow("micro sign") << "timebase" << QStringLiteral("2\u00b5s") << "cbHorScale"
                                    << "2.0us"
                                    << "";
        QTest::newRow("lower-case word") << "ch2Disp"
                                         << "off"
                                         << "cbCh2On"
                                         << "OFF"
                                         << "";
        QTest::newRow("edge word") << "trigEdge"
                                   << "RISE"
                                   << "cbTrigSlope"
                                   << "RISE"
                                   << "";
        QTest::newRow("level -500mV") << "trigLevel"
                                      << "-500mV"
                                      << "slTriggerLevel"
                                      << "-500"
                                      << "";
        QTest::newRow("level 0.00mV") << "trigLevel"
                                      << "0.00mV"
                                      << "slTriggerLevel"
                                      << "0"
                                      << "";
        QTest::newRow("level 10.0V") << "trigLevel"
                                     << "10.0V"
                                     << "slTriggerLevel"
                                     << "10000"
                                     << "";
        QTest::newRow("level between slider steps: the nearer one") << "trigLevel"
                                                                    << "1.2346V"
                                                                    << "slTriggerLevel"
                                                                    << "1235" << between;
        QTest::newRow("level beyond the slider") << "trigLevel"
                                                 << "12.0V"
                                                 << "slTriggerLevel"
                                                 << "1200" << cannotHold;
        QTest::newRow("a scale no item holds") << "ch1Scale"
                                               << "3.00V"
                                               << "cbCh1Scale"
                                               << "5.0V" << cannotShow;
        QTest::newRow("a time base no item holds") << "timebase"
                                                   << "7ms"
                                                   << "cbHorScale"
                                                   << "500us" << cannotShow;
        QTest::newRow("a scale of another unit") << "ch2Scale"
                                                 << "1.00A"
                                                 << "cbCh2Scale"
                                                 << "200mV" << cannotShow;
        QTest::newRow("markup") << "ch1Coupling"
                                << "<b>AC</b>"
                                << "cbCh1Coupling"
                                << "DC"
                                << "\"?b?AC?/b?\"";
        QTest::newRow("not a number") << "trigLevel"
                                      << "nan V"
                                      << "slTriggerLevel"
                                      << "1200" << cannotHold;
        QTest::newRow("beyond a double") << "trigLevel"
                                         << "1e999V"
                                         << "slTriggerLevel"
                                         << "1200" << cannotHold;
        QTest::newRow("a long text")
            << "ch2Coupling" << QString(5000, QLatin1Char('A')) << "cbCh2Coupling"
            << "AC" << cannotShow;
        // Longer than a read takes: the header cannot be read at all, nothing is reported.
        QTest::newRow("megabytes of text")
            << "ch2Coupling" << QString(1 << 20, QLatin1Char('A')) << "cbCh2Coupling"
            << "AC"
            << "";
        QTest::newRow("empty: not reported") << "timebase"
                                             << ""
                                             << "cbHorScale"
                                             << "500us"
                                             << "";
    }

    void valuesAreMappedByValue()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, shows);
        QFETCH(QString, note);
        WindowHarness harness;
        // The mapping is under test, not the pace: refreshes come every 100 ms.
        harness.refreshFast();
        emu::InstrumentModel &model = harness.model();
        model.scriptReply(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer(kBase)), -1);
        waitForRefreshAfterChange(harness);
        QCOMPARE(shown(harness, "slTriggerLevel"), QStringLiteral("1200"));

        Texts texts = kBase;
        texts[key] = text;
        model.replaceScripts(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer(texts)),
                             -1);
        waitForRefreshAfterChange(harness);
        QCOMPARE(shown(harness, field), shows);
        const QString tip = harness.widget<QWidget>(field)->toolTip();
        if (notesInEnglish()) {
            if (note.isEmpty())
                QVERIFY2(!tip.contains(QStringLiteral("The instrument reports")), qPrintable(tip));
            else
                QVERIFY2(tip.contains(note), qPrintable(tip));
        }
        // Nothing the instrument reports is a change of the user's.
        QCOMPARE(applyText(harness, "btnApplyVertCh1"), QStringLiteral("APPLY"));
        QCOMPARE(applyText(harness, "btnTriggerApply"), QStringLiteral("APPLY"));

        // A note goes with the next report a field can show.
        model.replaceScripts(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer(kBase)),
                             -1);
        waitForRefreshAfterChange(harness);
        if (notesInEnglish())
            QVERIFY(!harness.widget<QWidget>(field)->toolTip().contains(
                QStringLiteral("The instrument reports")));
    }

    // Fields the screen header does not report are read back; while the instrument has not
    // answered they are unknown and say so; the form's own tooltip stays the first line of
    // every field's tooltip.
    void unreportedFieldsSaySoBelowTheFormsToolTip()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, [](emu::InstrumentModel &m) {
            setFrontPanel(m);
            m.setSilentSettingQueries(true);
        });
        const QStringList unreported = {
            "cbCH1Probe",   "sldCh1Offset", "cbCh1Inverse", "cbCH2Probe",    "sldCh2Offset",
            "cbCh2Inverse", "cbTrigMode",   "cbGenActive",  "cbGenFunction", "sbAmplitude",
            "sbGenFreq",    "sbGenOffset",  "sbGenPWidth"};
        for (const QString &name : unreported) {
            const QString tip = harness.widget<QWidget>(name)->toolTip();
            QVERIFY2(tip.endsWith(QStringLiteral("The instrument has not reported this setting: "
                                                 "APPLY leaves it out until you choose a value.")),
                     qPrintable(name + ": " + tip));
        }
        change(harness, "sldCh1Offset", 37);
        waitForRefresh(harness);
        QCOMPARE(shown(harness, "sldCh1Offset"), QStringLiteral("37"));
        QVERIFY2(!harness.widget<QWidget>("sldCh1Offset")->toolTip().contains("not reported"),
                 "a field the user set is known");

        // A field with a tooltip of its own keeps it as the first line.
        QComboBox list;
        list.setObjectName(QStringLiteral("cbWithTip"));
        list.addItems({"DC", "AC"});
        list.setToolTip(QStringLiteral("Input coupling - sends :CH1:COUPling"));
        QSlider slider;
        slider.setRange(-10, 10);
        slider.setToolTip(QStringLiteral("Probe factor"));
        QPushButton apply(QStringLiteral("APPLY"));
        InstrumentSettings settings([](const QList<QByteArray> &) {});
        PageFollower follower(&settings);
        follower.bind(SettingTable::row(SettingTable::Id::Ch1Coupling), &list);
        QLCDNumber readout;
        QPushButton centre;
        follower.bind(SettingTable::row(SettingTable::Id::Ch1Offset), &slider, &readout, &centre);
        follower.bindApply(SettingTable::Page::Ch1, &apply, QStringLiteral("CH1 APPLY"));
        QVERIFY(slider.toolTip().startsWith(QStringLiteral("Probe factor\nThe instrument has "
                                                           "not reported")));
        CycleSnapshot snapshot;
        snapshot.header.ch1Coupling = QStringLiteral("GND");
        follower.showInstrument(snapshot);
        QCOMPARE(list.toolTip(), QStringLiteral("Input coupling - sends :CH1:COUPling\nThe "
                                                "instrument reports \"GND\", which this list "
                                                "cannot show; the field keeps its value. The "
                                                "instrument has not reported this setting: APPLY "
                                                "leaves it out until you choose a value."));
        snapshot.header.ch1Coupling = QStringLiteral("ac");
        follower.showInstrument(snapshot);
        QCOMPARE(list.currentText(), QStringLiteral("AC"));
        QCOMPARE(list.toolTip(), QStringLiteral("Input coupling - sends :CH1:COUPling"));
        // APPLY says what it sends, from the model.
        QCOMPARE(apply.toolTip(), QStringLiteral("Sends 1 setting: :CH1:COUPling AC"));
        QCOMPARE(apply.text(), QStringLiteral("APPLY"));
    }
};

QTEST_MAIN(FollowPagesTest)
#include "tst_followpages.moc"
