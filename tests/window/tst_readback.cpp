// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The settings the screen header does not report are read back from the instrument between
// two refreshes, and stay unknown until the instrument or the user sets them:
// APPLY sends only what the user chose or the instrument reported.

#include "expectedcommands.h"
#include "instrument/settingtable.h"
#include "refresh/refreshcycle.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// The instrument set on its own front panel away from both its power-on values and the form's.
const QList<QByteArray> kFrontPanel = {":CH1:PROBe 10X",
                                       ":CH1:OFFSet 1.5",
                                       ":CH2:INVErse ON",
                                       ":TRIGger:SINGle:SWEep NORM",
                                       ":FUNC SQUARE",
                                       ":FUNCtion:AMPLitude 1.5",
                                       ":FUNCtion:FREQuency 2500",
                                       ":FUNCtion:OFFSet 0.5",
                                       ":FUNCtion:WIDTh 0.0002",
                                       ":CHAN OFF"};

void setFrontPanel(emu::InstrumentModel &model)
{
    for (const QByteArray &setting : kFrontPanel)
        QVERIFY2(model.setFromFrontPanel(setting), setting.constData());
}

void refreshQuickly(WindowHarness &harness)
{
    harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(3);
}

QStringList settingQueriesIn(const QStringList &log)
{
    QStringList queries;
    for (const QString &command : log) {
        if (SettingTable::readBackQueries().contains(command.toLatin1()))
            queries << command;
    }
    return queries;
}

// Answers the next message box with `button` once it shows.
void answerNextQuestion(QMessageBox::StandardButton button, bool *asked)
{
    QTimer::singleShot(0, [button, asked] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        *asked = true;
        box->button(button)->click();
    });
}

} // namespace

class ReadBackTest : public QObject
{
    Q_OBJECT

private slots:
    // The identifications and the first refresh come first, as always; then a prompt
    // instrument is asked every setting in one run, in a fixed order, between two refreshes.
    void queriesComeAsOneRunBetweenTwoRefreshesAfterTheFirst()
    {
        WindowHarness harness(WindowHarness::Log::KeepStartup);
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        QTRY_VERIFY(harness.commands().count(":DATA:WAVE:SCREen:CH2?") >= 3);
        const QStringList log = harness.commands();
        QStringList start = {"*IDN?", "*IDN?"};
        for (const QByteArray &query : RefreshCycle::commands())
            start << QString::fromLatin1(query);
        QCOMPARE(log.mid(0, 6), start);

        QStringList expected;
        for (const QByteArray &query : SettingTable::readBackQueries())
            expected << QString::fromLatin1(query);
        QCOMPARE(settingQueriesIn(log), expected);
        // Right after the first refresh, nothing between them; then whole refreshes again.
        QCOMPARE(log.mid(6, expected.size()), expected);
        int refreshPart = 0;
        for (qsizetype i = 6 + expected.size(); i < log.size(); ++i) {
            QCOMPARE(log.at(i).toLatin1(), RefreshCycle::commands().at(refreshPart));
            refreshPart = (refreshPart + 1) % 4;
        }
    }

    // Every unreported field takes the instrument's value; APPLY of an unchanged page then
    // sends exactly the instrument's settings.
    void answersFillTheFieldsAndApplySendsThem()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");

        QCOMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentText(), QStringLiteral("10X"));
        QCOMPARE(harness.widget<QSlider>("sldCh1Offset")->value(), 15);
        QCOMPARE(harness.widget<QLCDNumber>("lcdCh1Offset")->value(), 1.5);
        QCOMPARE(harness.widget<QComboBox>("cbCh2Inverse")->currentText(), QStringLiteral("ON"));
        QCOMPARE(harness.widget<QComboBox>("cbTrigMode")->currentText(), QStringLiteral("NORM"));
        QCOMPARE(harness.widget<QComboBox>("cbGenFunction")->currentText(),
                 QStringLiteral("SQUARE"));
        QCOMPARE(harness.widget<QDoubleSpinBox>("sbAmplitude")->value(), 1.5);
        QCOMPARE(harness.widget<QComboBox>("cbGenActive")->currentText(), QStringLiteral("OFF"));

        harness.clearCommands();
        harness.widget<QPushButton>("btnGenApply")->click();
        QTRY_COMPARE(harness.sentCommands(),
                     generator("SQUARE", "1.5", "2500", "0.5", "0.0002", "OFF"));
    }

    // An instrument that answers no setting query: after two unanswered queries the rest are
    // not asked; the fields show that they are unknown, and APPLY sends only what the user
    // set, never switching the generator on by itself.
    void unansweredFieldsStayUnknownAndApplySendsOnlyTheChange()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &m) { m.setSilentSettingQueries(true); });
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        const QStringList asked = {":CH1:PROBe?", ":CH1:OFFSet?"};
        QCOMPARE(settingQueriesIn(harness.commands()), asked);
        // Later refreshes ask nothing more.
        QTRY_VERIFY(harness.commands().count(":DATA:WAVE:SCREen:CH2?") >= 5);
        QCOMPARE(settingQueriesIn(harness.commands()), asked);

        QCOMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentIndex(), -1);
        QCOMPARE(harness.widget<QComboBox>("cbGenActive")->currentIndex(), -1);
        QCOMPARE(harness.widget<QDoubleSpinBox>("sbAmplitude")->text(), QStringLiteral("?"));
        QVERIFY2(harness.widget<QLCDNumber>("lcdCh1Offset")->toolTip().contains("? - "),
                 qPrintable(harness.widget<QLCDNumber>("lcdCh1Offset")->toolTip()));
        for (const char *name : {"cbCH1Probe", "sbAmplitude", "sldCh1Offset", "cbTrigMode"})
            QVERIFY2(harness.widget<QWidget>(name)->toolTip().contains("not reported"), name);

        harness.clearCommands();
        harness.widget<QDoubleSpinBox>("sbGenFreq")->setValue(2000);
        harness.widget<QPushButton>("btnGenApply")->click();
        QTRY_COMPARE(harness.sentCommands(), QStringList{":FUNCtion:FREQuency 2000"});

        harness.widget<QComboBox>("cbCH1Probe")->setCurrentIndex(1);
        harness.widget<QPushButton>("btnApplyVertCh1")->click();
        const QStringList ch1 = {":CH1:DISPlay ON", ":CH1:COUPling DC", ":CH1:PROBe 10X",
                                 ":CH1:SCALe 1.0V"};
        QTRY_COMPARE(harness.sentCommands().mid(1), ch1);

        // The centre button sets the offset, though the slider stays where it is.
        harness.widget<QPushButton>("btnCh1OffsetZero")->click();
        QCOMPARE(harness.widget<QLCDNumber>("lcdCh1Offset")->value(), 0.0);
        harness.clearCommands();
        harness.widget<QPushButton>("btnApplyVertCh1")->click();
        QTRY_COMPARE(harness.sentCommands(), QStringList(ch1) << ":CH1:OFFSet 0");

        // A spin box left at "?" and then stepped up takes its lowest value, and is sent.
        auto *amplitude = harness.widget<QDoubleSpinBox>("sbAmplitude");
        amplitude->stepUp();
        QCOMPARE(amplitude->text(), QStringLiteral("0.00"));
        QVERIFY(!amplitude->toolTip().contains("not reported"));
        for (const QByteArray &command : harness.model().commands())
            QVERIFY2(!command.startsWith(":CHAN "), command.constData());
    }

    // A field the user changed keeps the user's value when its answer comes.
    void aFieldTheUserChangedKeepsTheUsersValue()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, setFrontPanel);
        harness.widget<QComboBox>("cbCH1Probe")->setCurrentIndex(2); // 100X, before any answer
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        QCOMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentText(), QStringLiteral("100X"));
        QCOMPARE(harness.widget<QComboBox>("cbGenFunction")->currentText(),
                 QStringLiteral("SQUARE"));
        QCOMPARE(harness.widget<QPushButton>("btnApplyVertCh1")->text(),
                 QStringLiteral("APPLY (1)"));
    }

    // A setting sent from the console is read back, whatever the spelling.
    void aSettingFromTheConsoleIsReadBack()
    {
        WindowHarness harness;
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        QCOMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentText(), QStringLiteral("1X"));
        harness.clearCommands();
        harness.widget<QLineEdit>("leSCPI")->setText(":ch1:prob 10X");
        harness.widget<QPushButton>("btnSend")->click();
        QTRY_COMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentText(), QStringLiteral("10X"));
        const QStringList log = harness.commands();
        QVERIFY2(log.indexOf(":CH1:PROBe?") > log.indexOf(":ch1:prob 10X"),
                 qPrintable(log.join('\n')));
    }

    // "Read settings from instrument" sees a front-panel change; it asks before it drops
    // changes that wait for APPLY.
    void readingAgainAsksBeforeDroppingPendingChanges()
    {
        WindowHarness harness;
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        auto *amplitude = harness.widget<QDoubleSpinBox>("sbAmplitude");
        auto *frequency = harness.widget<QDoubleSpinBox>("sbGenFreq");
        QCOMPARE(amplitude->value(), 2.0);
        harness.model().setFromFrontPanel(":FUNCtion:AMPLitude 3");
        frequency->setValue(4000);
        auto *read = harness.window().findChild<QAction *>("actionReadSettings");
        QVERIFY(read);

        bool asked = false;
        answerNextQuestion(QMessageBox::No, &asked);
        read->trigger();
        QVERIFY(asked);
        QTest::qWait(0);
        QVERIFY(harness.waitForReadBack());
        QCOMPARE(amplitude->value(), 2.0);
        QCOMPARE(frequency->value(), 4000.0);

        asked = false;
        answerNextQuestion(QMessageBox::Yes, &asked);
        read->trigger();
        QVERIFY(asked);
        QTRY_COMPARE_WITH_TIMEOUT(amplitude->value(), 3.0, 10000);
        QVERIFY(harness.waitForReadBack());
        QCOMPARE(frequency->value(), 1000.0);
        QCOMPARE(harness.widget<QPushButton>("btnGenApply")->text(), QStringLiteral("APPLY"));
    }

    // An identity that did not come at start is asked once more after the first good refresh.
    void anEmptyIdentityIsAskedAgain()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, [](emu::InstrumentModel &m) {
            m.scriptReply("*IDN?", emu::Reply::answer({}), 2);
        });
        auto *status = harness.window().statusBar();
        QVERIFY(!status->currentMessage().contains(harness.model().identity()));
        QTRY_VERIFY_WITH_TIMEOUT(status->currentMessage().contains(harness.model().identity()),
                                 5000);
        QCOMPARE(harness.commands().count("*IDN?"), 1);
    }
};

QTEST_MAIN(ReadBackTest)
#include "tst_readback.moc"
