// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// An instrument that has said nothing yet: the pages know none of its settings, so an APPLY
// sends only what the user chose, and the window says what is true (no picture has come, the
// identity is not known). Then a prompt instrument: its unreported settings are read back as
// one job between two refreshes, and reading them again says how it went.

#include "instrument/settingtable.h"
#include "screen/stalescreenoverlay.h"
#include "windowharness.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

namespace {

// One field set as the user would: a list's item by its text, a slider's position, a spin
// box's value.
void choose(WindowHarness &harness, const QString &name, const QString &value)
{
    if (auto *list = harness.widget<QComboBox>(name)) {
        const int index = list->findText(value);
        QVERIFY2(index >= 0, qPrintable(name + QStringLiteral(" has no item ") + value));
        list->setCurrentIndex(index);
    } else if (auto *slider = harness.widget<QSlider>(name)) {
        slider->setValue(value.toInt());
    } else if (auto *spinBox = harness.widget<QDoubleSpinBox>(name)) {
        spinBox->setValue(value.toDouble());
    } else {
        QFAIL(qPrintable(QStringLiteral("no field ") + name));
    }
}

QString statusText(WindowHarness &harness)
{
    return harness.window().findChild<QStatusBar *>()->currentMessage();
}

} // namespace

class SilentStartTest : public QObject
{
    Q_OBJECT

private slots:
    void applyAfterOneChangeSendsOnlyThatChange_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CH1 scale") << "btnApplyVertCh1"
                                   << "cbCh1Scale"
                                   << "2.0V"
                                   << ":CH1:SCALe 2.0V";
        QTest::newRow("CH2 coupling") << "btnApplyVertCh2"
                                      << "cbCh2Coupling"
                                      << "AC"
                                      << ":CH2:COUPling AC";
        QTest::newRow("time base") << "btnApplyHoriz"
                                   << "cbHorScale"
                                   << "1.0ms"
                                   << ":HORIzontal:SCALe 1.0ms";
        QTest::newRow("trigger level") << "btnTriggerApply"
                                       << "slTriggerLevel"
                                       << "500"
                                       << ":TRIGger:SINGle:EDGE:LEVel 0.5V";
        QTest::newRow("generator frequency") << "btnGenApply"
                                             << "sbGenFreq"
                                             << "2000"
                                             << ":FUNCtion:FREQuency 2000";
    }

    void applyAfterOneChangeSendsOnlyThatChange()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) { model.setSilent(true); });
        // Nothing is known: every list shows no item.
        for (const SettingTable::Row &row : SettingTable::rows()) {
            if (auto *list = harness.widget<QComboBox>(QString::fromLatin1(row.widget)))
                QVERIFY2(list->currentIndex() == -1, row.widget);
        }
        choose(harness, field, value);
        harness.widget<QPushButton>(button)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!harness.sentCommands().isEmpty(), 10000);
        QVERIFY2(harness.waitForLinkIdle(10000), "the link did not come to rest");
        QCOMPARE(harness.sentCommands(), QStringList{expected});
    }

    // Before any picture: the mark says that none came, and the status bar that the
    // instrument has not said who it is.
    void theTextsSayWhatIsTrue()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) { model.setSilent(true); });
        harness.window().show();
        auto *stale = harness.window().findChild<StaleScreenOverlay *>();
        QVERIFY(stale);
        QTRY_VERIFY_WITH_TIMEOUT(stale->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            stale->note(),
            QStringLiteral("No picture from the instrument yet - the instrument does not answer"),
            5000);
        QVERIFY2(!stale->note().contains(QStringLiteral("last picture")),
                 qPrintable(stale->note()));
        const QString status = statusText(harness);
        QVERIFY2(status.contains(QStringLiteral(" - identity not reported - ")),
                 qPrintable(status));
        QVERIFY2(!status.contains(QStringLiteral(" -  - ")), qPrintable(status));
    }

    // A prompt instrument: read back at once (tst_readback holds the order); the pages'
    // count goes once it is done, and reading again says how it went.
    void aPromptInstrumentIsReadAndReported()
    {
        WindowHarness harness;
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        auto *progress = harness.window().findChild<QLabel *>(QStringLiteral("readBackProgress"));
        QVERIFY2(progress, "the pages have no read-back line");
        QVERIFY2(progress->isHidden(), "the read-back line stays after the read-back");
        // Every read-back field now holds the instrument's value.
        for (const SettingTable::Row &row : SettingTable::rows()) {
            if (auto *list = harness.widget<QComboBox>(QString::fromLatin1(row.widget)))
                QVERIFY2(list->currentIndex() >= 0, row.widget);
        }

        // Read again on demand: the status bar says how it went.
        harness.widget<QPushButton>(QStringLiteral("btnReadSettings"))->click();
        QTRY_COMPARE(statusText(harness), QStringLiteral("Settings read from the instrument"));
    }

    // An instrument that answers no setting query: one unanswered query ends the job, the next
    // is asked on its own, and then the rest are given up; the pages count, and the outcome
    // says how many went unreported.
    void anInstrumentThatDoesNotAnswerIsCountedAndReported()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &m) { m.setSilentSettingQueries(true); });
        harness.refreshFast();
        auto *progress = harness.window().findChild<QLabel *>(QStringLiteral("readBackProgress"));
        QVERIFY(progress);
        QTRY_COMPARE_WITH_TIMEOUT(progress->text(),
                                  QStringLiteral("Reading settings from the instrument: 1 of 13"),
                                  5000);
        QVERIFY(!progress->isHidden());
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        QVERIFY(progress->isHidden());

        harness.widget<QPushButton>(QStringLiteral("btnReadSettings"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(statusText(harness), QStringLiteral("13 settings not reported"),
                                  10000);
    }
};

QTEST_MAIN(SilentStartTest)
#include "tst_silentstart.moc"
