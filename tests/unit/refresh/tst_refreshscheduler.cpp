// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The pace of the live refresh on its own: the scheduler drives a timer that the test ticks by
// hand (the event loop never runs, so the timer never fires by itself) and measures the
// achieved rate on a clock moved by hand. The fixed rates repeat, "as fast" waits for the end
// of each refresh and then the gap, a pause sends nothing, and a refresh never starts while
// the last one runs.

#include "manualclock.h"
#include "refresh/refreshscheduler.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A scheduler on a timer and a clock of the test's own, started at `intervalMs`.
struct Paced
{
    explicit Paced(int intervalMs)
    {
        scheduler.setInterval(intervalMs);
        scheduler.start();
    }

    // One timeout of the drive, as the timer itself gives it: a single-shot timer is no longer
    // active when its timeout is delivered. False when the drive was not running.
    bool tick()
    {
        if (!drive.isActive())
            return false;
        if (drive.isSingleShot())
            drive.stop();
        return QMetaObject::invokeMethod(&drive, "timeout", Qt::DirectConnection);
    }

    QTimer drive;
    ManualClock clock;
    RefreshScheduler scheduler{&drive, nullptr, &clock};
    QSignalSpy due{&scheduler, &RefreshScheduler::refreshDue};
};

QString describeDrive(const QTimer &drive)
{
    return QStringLiteral("the timer is %1, %2 ms, %3, %4")
        .arg(drive.isActive() ? QStringLiteral("running") : QStringLiteral("stopped"))
        .arg(drive.interval())
        .arg(drive.isSingleShot() ? QStringLiteral("single-shot") : QStringLiteral("repeating"))
        .arg(drive.timerType() == Qt::PreciseTimer ? QStringLiteral("precise")
                                                   : QStringLiteral("coarse"));
}

} // namespace

class RefreshSchedulerTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheOfferedRatesAreTaken_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("known");
        QTest::newRow("1 s") << 1000 << true;
        QTest::newRow("500 ms") << 500 << true;
        QTest::newRow("200 ms") << 200 << true;
        QTest::newRow("100 ms") << 100 << true;
        QTest::newRow("as fast") << int(RefreshScheduler::kAsFast) << true;
        QTest::newRow("300 ms") << 300 << false;
        QTest::newRow("negative") << -100 << false;
        QTest::newRow("10 s") << 10000 << false;
    }

    // A rate not offered changes nothing and says nothing; the same rate again says nothing.
    void onlyTheOfferedRatesAreTaken()
    {
        QFETCH(int, ms);
        QFETCH(bool, known);
        QCOMPARE(RefreshScheduler::isKnownInterval(ms), known);
        Paced paced(200);
        QSignalSpy changed(&paced.scheduler, &RefreshScheduler::intervalChanged);
        paced.scheduler.setInterval(ms);
        const bool takes = known && ms != 200;
        QCOMPARE(paced.scheduler.interval(), takes ? ms : 200);
        QCOMPARE(changed.size(), takes ? 1 : 0);
        paced.scheduler.setInterval(ms);
        QCOMPARE(changed.size(), takes ? 1 : 0);
    }

    void nothingRunsBeforeStart()
    {
        QTimer drive;
        RefreshScheduler scheduler(&drive);
        QCOMPARE(scheduler.interval(), RefreshScheduler::kDefaultIntervalMs);
        scheduler.setInterval(100);
        scheduler.setPaused(true);
        scheduler.setPaused(false);
        QVERIFY2(!drive.isActive(), qPrintable(describeDrive(drive)));
        scheduler.start();
        QVERIFY2(drive.isActive() && drive.interval() == 100, qPrintable(describeDrive(drive)));
    }

    void fixedRatesRepeatAtTheirInterval_data()
    {
        QTest::addColumn<int>("ms");
        for (const int ms : {1000, 500, 200, 100})
            QTest::addRow("%d ms", ms) << ms;
    }

    // A repeating timer at the interval; each tick starts one refresh once the last has ended.
    void fixedRatesRepeatAtTheirInterval()
    {
        QFETCH(int, ms);
        Paced paced(ms);
        const QTimer &drive = paced.drive;
        QVERIFY2(drive.isActive() && drive.interval() == ms && !drive.isSingleShot(),
                 qPrintable(describeDrive(drive)));
        QCOMPARE(paced.scheduler.effectiveInterval(), ms);
        for (int refresh = 1; refresh <= 3; ++refresh) {
            QVERIFY(paced.tick());
            QCOMPARE(paced.due.size(), refresh);
            QVERIFY(paced.scheduler.isRefreshing());
            paced.scheduler.refreshEnded();
            QVERIFY(!paced.scheduler.isRefreshing());
            // The end of a refresh does not move a fixed pace.
            QVERIFY2(drive.isActive() && drive.interval() == ms && !drive.isSingleShot(),
                     qPrintable(describeDrive(drive)));
        }
    }

    void noRefreshStartsWhileOneRuns_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("100 ms") << 100;
        QTest::newRow("1 s") << 1000;
    }

    // A tick that comes while a refresh runs is let go: a refresh longer than the interval
    // delays the next one, it never overlaps it.
    void noRefreshStartsWhileOneRuns()
    {
        QFETCH(int, ms);
        Paced paced(ms);
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), 1);
        for (int late = 0; late < 3; ++late) {
            QVERIFY(paced.tick());
            QVERIFY2(paced.due.size() == 1,
                     qPrintable(QStringLiteral("%1 refreshes started while the first ran")
                                    .arg(paced.due.size() - 1)));
        }
        paced.scheduler.refreshEnded();
        paced.scheduler.refreshEnded(); // a second end of the same refresh changes nothing
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), 2);
    }

    // As fast as the instrument answers: a single-shot timer of the gap, started again only when
    // the refresh has ended; followers are promised the default rate.
    void asFastStartsTheGapAfterEachRefreshEnds()
    {
        Paced paced(RefreshScheduler::kAsFast);
        const QTimer &drive = paced.drive;
        QCOMPARE(paced.scheduler.effectiveInterval(), RefreshScheduler::kAsFastNominalMs);
        for (int refresh = 1; refresh <= 3; ++refresh) {
            QVERIFY2(drive.isActive() && drive.isSingleShot() &&
                         drive.interval() == RefreshScheduler::kAsFastGapMs &&
                         drive.timerType() == Qt::PreciseTimer,
                     qPrintable(describeDrive(drive)));
            QVERIFY(paced.tick());
            QCOMPARE(paced.due.size(), refresh);
            // Nothing waits while the refresh runs, however long it takes.
            QVERIFY2(!drive.isActive(), qPrintable(describeDrive(drive)));
            paced.clock.advance(5000);
            QVERIFY2(!drive.isActive(), qPrintable(describeDrive(drive)));
            paced.scheduler.refreshEnded();
        }
    }

    void asFastPromisesTheDefaultRateToFollowers()
    {
        Paced paced(100);
        QSignalSpy changed(&paced.scheduler, &RefreshScheduler::intervalChanged);
        paced.scheduler.setInterval(RefreshScheduler::kAsFast);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), RefreshScheduler::kAsFastNominalMs);
        paced.scheduler.setInterval(500);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 500);
        QVERIFY2(!paced.drive.isSingleShot() && paced.drive.interval() == 500,
                 qPrintable(describeDrive(paced.drive)));
    }

    // A sweep hurries the refresh: as fast while it measures, even in the middle of a refresh,
    // and the chosen interval back afterwards; followers hear of no new interval, as the
    // user's choice stands throughout.
    void hurryRunsAsFastAndGivesTheChosenPaceBack()
    {
        Paced paced(500);
        QSignalSpy changed(&paced.scheduler, &RefreshScheduler::intervalChanged);
        const QTimer &drive = paced.drive;
        QVERIFY(paced.tick());
        paced.scheduler.setHurried(true);
        QVERIFY(paced.scheduler.isHurried());
        QCOMPARE(paced.scheduler.interval(), 500);
        // The refresh begun before still runs: the tick the hurry starts is let go.
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), 1);
        paced.scheduler.refreshEnded();
        for (int refresh = 2; refresh <= 4; ++refresh) {
            QVERIFY2(drive.isActive() && drive.isSingleShot() &&
                         drive.interval() == RefreshScheduler::kAsFastGapMs,
                     qPrintable(describeDrive(drive)));
            QVERIFY(paced.tick());
            QCOMPARE(paced.due.size(), refresh);
            paced.scheduler.refreshEnded();
        }
        paced.scheduler.setHurried(false);
        QVERIFY2(drive.isActive() && !drive.isSingleShot() && drive.interval() == 500,
                 qPrintable(describeDrive(drive)));
        QVERIFY2(changed.isEmpty(), "the hurry told followers of a new interval");

        // A pause holds through a hurry.
        paced.scheduler.setPaused(true);
        paced.scheduler.setHurried(true);
        QVERIFY2(drive.interval() == RefreshScheduler::kPausedTickMs && !drive.isSingleShot(),
                 qPrintable(describeDrive(drive)));
        const qsizetype before = paced.due.size();
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), before);
    }

    void pauseSendsNothingAndResumesAtTheChosenPace_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("200 ms") << 200;
        QTest::newRow("as fast") << int(RefreshScheduler::kAsFast);
    }

    // Paused, the timer ticks once a second for the look for a lost instrument, but no
    // refresh starts; a new rate chosen meanwhile is taken on resuming, which restarts the
    // pace with a full interval.
    void pauseSendsNothingAndResumesAtTheChosenPace()
    {
        QFETCH(int, ms);
        Paced paced(ms);
        QSignalSpy pauses(&paced.scheduler, &RefreshScheduler::pausedChanged);
        paced.scheduler.setPaused(true);
        QVERIFY(paced.scheduler.isPaused());
        QCOMPARE(pauses.size(), 1);
        QCOMPARE(pauses.at(0).at(0).toBool(), true);
        const QTimer &drive = paced.drive;
        QVERIFY2(drive.isActive() && !drive.isSingleShot() &&
                     drive.interval() == RefreshScheduler::kPausedTickMs,
                 qPrintable(describeDrive(drive)));
        for (int i = 0; i < 5; ++i)
            QVERIFY(paced.tick());
        QVERIFY2(paced.due.isEmpty(),
                 qPrintable(QStringLiteral("%1 refreshes while paused").arg(paced.due.size())));

        paced.scheduler.setInterval(100);
        QVERIFY(paced.scheduler.isPaused());
        QCOMPARE(drive.interval(), int(RefreshScheduler::kPausedTickMs));
        QVERIFY(paced.tick());
        QVERIFY(paced.due.isEmpty());

        paced.scheduler.setPaused(false);
        QCOMPARE(pauses.size(), 2);
        QVERIFY2(drive.isActive() && !drive.isSingleShot() && drive.interval() == 100,
                 qPrintable(describeDrive(drive)));
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), 1);
    }

    // A pause that comes while a refresh runs keeps the paused tick when that refresh ends,
    // also as fast (no gap is started behind the pause).
    void aRefreshEndingWhilePausedStartsNothing()
    {
        Paced paced(RefreshScheduler::kAsFast);
        QVERIFY(paced.tick());
        paced.scheduler.setPaused(true);
        paced.scheduler.refreshEnded();
        QVERIFY2(!paced.drive.isSingleShot() &&
                     paced.drive.interval() == RefreshScheduler::kPausedTickMs,
                 qPrintable(describeDrive(paced.drive)));
        QVERIFY(paced.tick());
        QCOMPARE(paced.due.size(), 1);
    }

    void achievedRateIsMeasuredOverTheLastStarts_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("refreshMs"); // how long each refresh runs
        QTest::addColumn<double>("perSecond");
        QTest::newRow("100 ms, quick refreshes") << 100 << 30 << 10.0;
        QTest::newRow("500 ms") << 500 << 30 << 2.0;
        // Each refresh lets two ticks go: one start every 300 ms.
        QTest::newRow("100 ms, refreshes of 250 ms") << 100 << 250 << 1000.0 / 300.0;
    }

    // Refreshes per second between the first and the last of the last kRateWindow starts; a
    // tick let go is no start.
    void achievedRateIsMeasuredOverTheLastStarts()
    {
        QFETCH(int, ms);
        QFETCH(int, refreshMs);
        QFETCH(double, perSecond);
        Paced paced(ms);
        QSignalSpy rates(&paced.scheduler, &RefreshScheduler::achievedRateChanged);
        QCOMPARE(paced.scheduler.achievedRate(), 0.0);
        qint64 endsAt = -1;
        for (int t = 0; paced.due.size() < 3 * RefreshScheduler::kRateWindow; t += ms) {
            paced.clock.advance(t == 0 ? 0 : ms);
            if (endsAt >= 0 && paced.clock.nowMs() >= endsAt) {
                paced.scheduler.refreshEnded();
                endsAt = -1;
            }
            const qsizetype before = paced.due.size();
            QVERIFY(paced.tick());
            if (paced.due.size() > before)
                endsAt = paced.clock.nowMs() + refreshMs;
            if (paced.due.size() == 1)
                QCOMPARE(paced.scheduler.achievedRate(), 0.0);
        }
        QVERIFY2(qAbs(paced.scheduler.achievedRate() - perSecond) < 1e-9,
                 qPrintable(QStringLiteral("%1 refreshes/s, expected %2")
                                .arg(paced.scheduler.achievedRate())
                                .arg(perSecond)));
        QCOMPARE(rates.size(), paced.due.size() - 1);
        QCOMPARE(rates.last().at(0).toDouble(), paced.scheduler.achievedRate());
    }

    void achievedRateStartsAgainWithANewPaceOrAPause_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("new pace") << false;
        QTest::newRow("pause") << true;
    }

    void achievedRateStartsAgainWithANewPaceOrAPause()
    {
        QFETCH(bool, pause);
        Paced paced(100);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(paced.tick());
            paced.scheduler.refreshEnded();
            paced.clock.advance(100);
        }
        QCOMPARE(paced.scheduler.achievedRate(), 10.0);
        QSignalSpy rates(&paced.scheduler, &RefreshScheduler::achievedRateChanged);
        if (pause)
            paced.scheduler.setPaused(true);
        else
            paced.scheduler.setInterval(200);
        QCOMPARE(paced.scheduler.achievedRate(), 0.0);
        QCOMPARE(rates.size(), 1);
        QCOMPARE(rates.at(0).at(0).toDouble(), 0.0);
        // Nothing measured to forget: no second 0.
        if (pause)
            paced.scheduler.setPaused(false);
        else
            paced.scheduler.setInterval(500);
        QCOMPARE(rates.size(), 1);
    }
};

QTEST_MAIN(RefreshSchedulerTest)
#include "tst_refreshscheduler.moc"
