// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The model of what the instrument has, on its own: nothing is sent that is not known or
// chosen, a page sends in the table's order, and code that sets the instrument puts back
// exactly what differs from what it found.

#include "instrument/settingtable.h"
#include "state/instrumentsettings.h"

#include <QSignalSpy>
#include <QTest>

using Id = SettingTable::Id;
using Page = SettingTable::Page;
using Origin = InstrumentSettings::Origin;
using State = InstrumentSettings::State;

namespace {

// The model and every job it sends.
struct Fixture
{
    QList<QList<QByteArray>> jobs;
    InstrumentSettings settings{[this](const QList<QByteArray> &commands) { jobs << commands; }};
    QDateTime now{QDate(2026, 12, 18), QTime(14, 3, 7, 412), Qt::UTC};

    Fixture()
    {
        settings.setClock([this] { return now; });
    }
};

} // namespace

class InstrumentSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void everySettingStartsUnknownAndAPageSendsNothing()
    {
        Fixture f;
        for (const SettingTable::Row &row : SettingTable::rows())
            QCOMPARE(f.settings.state(row.id), State::Unknown);
        for (Page page : {Page::Ch1, Page::Ch2, Page::Horizontal, Page::Trigger, Page::Generator})
            f.settings.applyPage(page);
        QVERIFY2(f.jobs.isEmpty(), "a page of unknown settings sent something");
    }

    // A silent instrument: the page sends exactly the one value the user chose.
    void aPageSendsOnlyKnownOrChosenValuesInItsOrder()
    {
        Fixture f;
        f.settings.choose(Id::Ch1Scale, QStringLiteral("2.0V"));
        f.settings.applyPage(Page::Ch1);
        QCOMPARE(f.jobs, QList<QList<QByteArray>>{{":CH1:SCALe 2.0V"}});
        QCOMPARE(f.settings.state(Id::Ch1Scale), State::Known);
        QCOMPARE(f.settings.instrument(Id::Ch1Scale)->origin, Origin::Applied);

        // Reported and read back values go too, in the page's order, whatever the order they
        // became known in.
        f.jobs.clear();
        f.settings.report(Id::TriggerSweep, QStringLiteral("NORM"), Origin::ReadBack);
        f.settings.report(Id::TriggerSource, QStringLiteral("CH2"), Origin::Reported);
        f.settings.choose(Id::TriggerLevel, QStringLiteral("1.2V"));
        QCOMPARE(f.settings.pendingCount(Page::Trigger), 1);
        f.settings.applyPage(Page::Trigger);
        const QList<QByteArray> trigger = {":TRIGger:SINGle:SOURce CH2",
                                           ":TRIGger:SINGle:SWEep NORM",
                                           ":TRIGger:SINGle:EDGE:LEVel 1.2V"};
        QCOMPARE(f.jobs, QList<QList<QByteArray>>{trigger});
        QCOMPARE(f.settings.pendingCount(), 0);
    }

    void aChoiceStaysTheUsersWhileTheInstrumentReportsAnother()
    {
        Fixture f;
        f.settings.report(Id::Ch2Probe, QStringLiteral("1X"), Origin::ReadBack);
        f.settings.choose(Id::Ch2Probe, QStringLiteral("100X"));
        f.settings.report(Id::Ch2Probe, QStringLiteral("10X"), Origin::ReadBack);
        QCOMPARE(f.settings.state(Id::Ch2Probe), State::Pending);
        QCOMPARE(f.settings.effective(Id::Ch2Probe), QStringLiteral("100X"));
        QCOMPARE(f.settings.instrument(Id::Ch2Probe)->text, QStringLiteral("10X"));
        // An unanswered query forgets the instrument's value, never the user's choice.
        f.settings.forget(Id::Ch2Probe);
        QCOMPARE(f.settings.effective(Id::Ch2Probe), QStringLiteral("100X"));
        f.settings.dropPending();
        QCOMPARE(f.settings.state(Id::Ch2Probe), State::Unknown);
    }

    // apply: one job in the table's order, only the settings given; choices on the pages
    // stay the user's.
    void applySendsOneJobInTheTablesOrder()
    {
        Fixture f;
        f.settings.choose(Id::GeneratorAmplitude, QStringLiteral("3"));
        QSignalSpy changed(&f.settings, &InstrumentSettings::changed);
        f.settings.apply({{Id::HorizontalScale, QStringLiteral("1.0ms")},
                          {Id::GeneratorFrequency, QStringLiteral("1e+06")},
                          {Id::GeneratorFunction, QStringLiteral("SINE")},
                          {Id::GeneratorFrequency, QStringLiteral("2000")}});
        const QList<QByteArray> expected = {":HORIzontal:SCALe 1.0ms", ":FUNC SINE",
                                            ":FUNCtion:FREQuency 2000"};
        QCOMPARE(f.jobs, QList<QList<QByteArray>>{expected});
        QCOMPARE(changed.count(), 3);
        QCOMPARE(f.settings.instrument(Id::GeneratorFunction)->origin, Origin::Applied);
        QCOMPARE(f.settings.effective(Id::GeneratorAmplitude), QStringLiteral("3"));
        QCOMPARE(f.settings.state(Id::GeneratorAmplitude), State::Pending);

        f.jobs.clear();
        f.settings.apply({});
        QVERIFY2(f.jobs.isEmpty(), "an empty change sent a job");
    }

    void snapshotHoldsEveryKnownValueWithItsOriginAndTime()
    {
        Fixture f;
        f.settings.report(Id::Ch1Display, QStringLiteral("ON"), Origin::Reported);
        f.now = f.now.addSecs(1);
        f.settings.report(Id::GeneratorOutput, QStringLiteral("OFF"), Origin::ReadBack);
        f.settings.choose(Id::Ch1Probe, QStringLiteral("10X")); // pending: not the instrument's
        const InstrumentSettings::Snapshot taken = f.settings.snapshot();
        QCOMPARE(taken.values.size(), size_t(2));
        QCOMPARE(taken.value(Id::Ch1Display)->origin, Origin::Reported);
        QCOMPARE(taken.value(Id::GeneratorOutput)->text, QStringLiteral("OFF"));
        QCOMPARE(taken.value(Id::GeneratorOutput)->at, f.now);
        QVERIFY(!taken.value(Id::Ch1Probe));
        // The same value reported again keeps the time it became so.
        f.now = f.now.addSecs(5);
        f.settings.report(Id::GeneratorOutput, QStringLiteral("OFF"), Origin::ReadBack);
        QCOMPARE(f.settings.snapshot().value(Id::GeneratorOutput)->at, f.now.addSecs(-5));
    }

    // restore: only what was known in the snapshot and differs now, as one job.
    void restoreSendsOnlyWhatDiffers()
    {
        Fixture f;
        f.settings.report(Id::HorizontalScale, QStringLiteral("500us"), Origin::Reported);
        f.settings.report(Id::GeneratorFunction, QStringLiteral("SQUARE"), Origin::ReadBack);
        f.settings.report(Id::GeneratorFrequency, QStringLiteral("1000"), Origin::ReadBack);
        f.settings.report(Id::GeneratorOutput, QStringLiteral("OFF"), Origin::ReadBack);
        const InstrumentSettings::Snapshot before = f.settings.snapshot();

        // A sweep sets the generator and the time base; the output came to be unknown.
        f.settings.apply({{Id::GeneratorFunction, QStringLiteral("SINE")},
                          {Id::GeneratorFrequency, QStringLiteral("1000")},
                          {Id::GeneratorAmplitude, QStringLiteral("1")},
                          {Id::HorizontalScale, QStringLiteral("1.0ms")}});
        f.settings.forget(Id::GeneratorOutput);
        f.jobs.clear();

        f.settings.restore(before);
        const QList<QByteArray> expected = {":HORIzontal:SCALe 500us", ":FUNC SQUARE", ":CHAN OFF"};
        QCOMPARE(f.jobs, QList<QList<QByteArray>>{expected});
        // The amplitude was unknown in the snapshot: it stays as the sweep left it.
        QCOMPARE(f.settings.effective(Id::GeneratorAmplitude), QStringLiteral("1"));
        QCOMPARE(f.settings.effective(Id::GeneratorFunction), QStringLiteral("SQUARE"));

        // Nothing differs: nothing is sent.
        f.jobs.clear();
        f.settings.restore(before);
        QVERIFY2(f.jobs.isEmpty(), qPrintable(QString::number(f.jobs.size())));
    }
};

QTEST_GUILESS_MAIN(InstrumentSettingsTest)
#include "tst_instrumentsettings.moc"
