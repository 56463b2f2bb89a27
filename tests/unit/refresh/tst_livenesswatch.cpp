// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The liveness watch on its own, with no window and no instrument, fed by hand and on a clock
// moved by hand (one case on the machine's clock): stale after two intervals of whatever refresh
// rate is set, nothing stale while paused, a lost link marked at once, the reason named by what
// the failed refreshes got, and only a good refresh making the picture live again.

#include "manualclock.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// A watch fed by hand on a clock moved by hand, at a refresh interval of its own.
struct WatchOnClock
{
    explicit WatchOnClock(int intervalMs)
    {
        watch.watch(&feed);
        watch.setRefreshInterval(intervalMs);
    }
    RefreshFeed feed;
    ManualClock clock;
    LivenessWatch watch{nullptr, &clock};
};

} // namespace

class LivenessWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void staleAfterTwoIntervalsOfTheCurrentRate_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("default 1000 ms") << 0;
        QTest::newRow("200 ms") << 200;
        QTest::newRow("100 ms") << 100;
    }

    // On a clock moved by hand: not a millisecond early, and not late.
    void staleAfterTwoIntervalsOfTheCurrentRate()
    {
        QFETCH(int, intervalMs);
        RefreshFeed feed;
        ManualClock clock;
        LivenessWatch watch(nullptr, &clock);
        watch.watch(&feed);
        if (intervalMs > 0)
            watch.setRefreshInterval(intervalMs);
        const int interval = intervalMs > 0 ? intervalMs : 1000;
        QCOMPARE(watch.refreshInterval(), interval);

        clock.advance(interval); // the good refresh starts the count afresh
        feed.publish(CycleSnapshot{});
        feed.publishFailure(300, 300);
        clock.advance(2 * interval - 1);
        QVERIFY2(!watch.isStale(), "stale before two intervals");
        clock.advance(1);
        QVERIFY2(watch.isStale(), "not stale after two intervals");
        QCOMPARE(watch.reason(), LivenessWatch::Reason::IncompleteAnswers);
        QCOMPARE(watch.title(), QStringLiteral("Not live"));

        feed.publishFailure(0, 0);
        QCOMPARE(watch.reason(), LivenessWatch::Reason::NoAnswer);
        feed.publish(CycleSnapshot{});
        QVERIFY(!watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::None);
    }

    // A failed refresh that comes after two intervals marks the picture itself, even when
    // the alarm has not run yet (a refresh that blocked past its time).
    void aLateFailureMarksThePictureItself()
    {
        WatchOnClock on(100);
        auto &[feed, clock, watch] = on;
        feed.publish(CycleSnapshot{});
        clock.stopAlarm(); // the alarm held up, as behind a blocked event loop
        clock.advance(199);
        feed.publishFailure(0, 0);
        QVERIFY(!watch.isStale());
        clock.advance(1);
        feed.publishFailure(0, 0);
        QVERIFY2(watch.isStale(), "a failure after two intervals left the picture live");
        QCOMPARE(watch.reason(), LivenessWatch::Reason::NoAnswer);
    }

    // The machine's own clock: the alarm does run out, not before its time.
    void staleOnTheMachinesClock()
    {
        RefreshFeed feed;
        LivenessWatch watch;
        watch.watch(&feed);
        watch.setRefreshInterval(100);
        QElapsedTimer elapsed;
        elapsed.start();
        feed.publish(CycleSnapshot{});
        QTRY_VERIFY_WITH_TIMEOUT(watch.isStale(), 5000);
        QVERIFY2(elapsed.elapsed() >= 200, qPrintable(QString::number(elapsed.elapsed())));
    }

    void pausedMarksNothingAndALostLinkIsMarkedAtOnce()
    {
        WatchOnClock on(100);
        auto &[feed, clock, watch] = on;
        feed.publish(CycleSnapshot{});

        watch.setPaused(true);
        feed.publishLinkLost();
        clock.advance(400);
        QVERIFY(!watch.isStale());

        // Resumed with the link still lost: marked at once, with that reason.
        watch.setPaused(false);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LinkLost);
        QCOMPARE(watch.title(), QStringLiteral("Disconnected"));
        // Back, but not live before a good refresh.
        feed.publishLinkRestored(QStringLiteral("another unit"));
        clock.advance(300);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::Reconnected);
        watch.setPaused(true);
        QVERIFY(!watch.isStale());
        QVERIFY2(!clock.alarmWaits(), "the alarm waits while paused");
        watch.setPaused(false);
        clock.advance(199);
        QVERIFY(!watch.isStale());
        clock.advance(1);
        QVERIFY(watch.isStale());
        feed.publish(CycleSnapshot{});
        QVERIFY(!watch.isStale());
    }

    // A pulled cable marks the picture at once, whatever the time since the last good refresh;
    // the refreshes that fail meanwhile do not change the reason, and the instrument's return
    // alone does not make the picture live.
    void aLostLinkIsMarkedAtOnce()
    {
        WatchOnClock on(1000);
        auto &[feed, clock, watch] = on;
        feed.publish(CycleSnapshot{});
        QSignalSpy changed(&watch, &LivenessWatch::changed);
        clock.advance(1);
        feed.publishLinkLost();
        QVERIFY2(watch.isStale(), "a lost link left the picture live");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LinkLost);
        QCOMPARE(watch.title(), QStringLiteral("Disconnected"));
        QCOMPARE(watch.note(), QStringLiteral("Last picture before the link was lost - not live"));
        feed.publishFailure(0, 0);
        clock.advance(5000);
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LinkLost);

        feed.publishLinkRestored(QStringLiteral("the same unit"));
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::Reconnected);
        QCOMPARE(watch.note(), QStringLiteral("Reconnected - waiting for the first picture"));
        feed.publishFailure(300, 300);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::IncompleteAnswers);
        feed.publish(CycleSnapshot{});
        QVERIFY(!watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::None);
        QCOMPARE(watch.note(), QString());
    }

    // Paused, no time without refreshes and no failure marks the picture, and nothing is said;
    // resumed, the count starts afresh.
    void aPauseIsNoFailure()
    {
        WatchOnClock on(100);
        auto &[feed, clock, watch] = on;
        feed.publish(CycleSnapshot{});
        QSignalSpy changed(&watch, &LivenessWatch::changed);
        watch.setPaused(true);
        for (int i = 0; i < 10; ++i) {
            clock.advance(100);
            feed.publishFailure(0, 0);
        }
        QVERIFY2(!watch.isStale(), "stale while paused");
        QCOMPARE(changed.size(), 0);

        watch.setPaused(false);
        QVERIFY(!watch.isStale());
        clock.advance(199);
        QVERIFY2(!watch.isStale(), "the pause counted as time without a refresh");
        clock.advance(1);
        QVERIFY(watch.isStale());
        // The reason of the failures while paused is kept: the instrument did not answer.
        QCOMPARE(watch.reason(), LivenessWatch::Reason::NoAnswer);
    }

    // A stale picture stays stale until a good refresh: nothing else clears the mark.
    void onlyAGoodRefreshClearsTheMark_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("a failed refresh") << "failure";
        QTest::newRow("the instrument back") << "restored";
        QTest::newRow("a new rate") << "rate";
        QTest::newRow("late answers noted") << "late";
        QTest::newRow("time") << "time";
    }

    void onlyAGoodRefreshClearsTheMark()
    {
        QFETCH(QString, event);
        WatchOnClock on(200);
        auto &[feed, clock, watch] = on;
        feed.publishFailure(300, 300);
        clock.advance(400);
        QVERIFY(watch.isStale());
        if (event == QLatin1String("failure"))
            feed.publishFailure(0, 0);
        else if (event == QLatin1String("restored"))
            feed.publishLinkRestored(QStringLiteral("the same unit"));
        else if (event == QLatin1String("rate"))
            watch.setRefreshInterval(1000);
        else if (event == QLatin1String("late"))
            watch.noteLateAnswers();
        clock.advance(10000);
        QVERIFY2(watch.isStale(), qPrintable(event + QStringLiteral(" cleared the mark")));
        feed.publish(CycleSnapshot{});
        QVERIFY2(!watch.isStale(), "a good refresh left the mark");
    }

    // A change of rate while live counts afresh at the new rate: a faster rate is stale two of
    // its own intervals after the change, a slower one not before two of its own.
    void aNewRateCountsAfresh_data()
    {
        QTest::addColumn<int>("fromMs");
        QTest::addColumn<int>("toMs");
        QTest::newRow("1 s to 100 ms") << 1000 << 100;
        QTest::newRow("100 ms to 1 s") << 100 << 1000;
        QTest::newRow("200 ms to 500 ms") << 200 << 500;
    }

    void aNewRateCountsAfresh()
    {
        QFETCH(int, fromMs);
        QFETCH(int, toMs);
        WatchOnClock on(fromMs);
        auto &[feed, clock, watch] = on;
        feed.publish(CycleSnapshot{});
        clock.advance(2 * fromMs - 1);
        watch.setRefreshInterval(toMs);
        QCOMPARE(watch.refreshInterval(), toMs);
        clock.advance(2 * toMs - 1);
        QVERIFY2(!watch.isStale(), "stale before two intervals of the new rate");
        clock.advance(1);
        QVERIFY2(watch.isStale(), "not stale after two intervals of the new rate");
        QCOMPARE(watch.reason(), LivenessWatch::Reason::NoRefresh);
        QCOMPARE(watch.note(), QStringLiteral("No new picture from the instrument - not live"));
    }

    // What the two waveform reads got names the cause: nothing at all, the same wrong size
    // for both (an instrument that cuts or pads its answers), or answers out of step (one read
    // took the header's answer, another channel's, or nothing, while the other got more).
    void waveformAnswerSizesNameTheCause_data()
    {
        QTest::addColumn<int>("ch1Size");
        QTest::addColumn<int>("ch2Size");
        QTest::addColumn<LivenessWatch::Reason>("reason");
        QTest::newRow("no answers") << 0 << 0 << LivenessWatch::Reason::NoAnswer;
        QTest::newRow("both cut to 300") << 300 << 300 << LivenessWatch::Reason::IncompleteAnswers;
        QTest::newRow("both 100000")
            << 100000 << 100000 << LivenessWatch::Reason::IncompleteAnswers;
        QTest::newRow("one read gave up") << 0 << 604 << LivenessWatch::Reason::LateAnswers;
        QTest::newRow("two behind: header and offset answers")
            << 509 << 1 << LivenessWatch::Reason::LateAnswers;
        QTest::newRow("one behind: offset and CH1 answers")
            << 1 << 604 << LivenessWatch::Reason::LateAnswers;
    }

    void waveformAnswerSizesNameTheCause()
    {
        QFETCH(int, ch1Size);
        QFETCH(int, ch2Size);
        QFETCH(LivenessWatch::Reason, reason);
        WatchOnClock on(100);
        auto &[feed, clock, watch] = on;
        clock.advance(200);
        QVERIFY(watch.isStale());
        feed.publishFailure(ch1Size, ch2Size);
        QCOMPARE(watch.reason(), reason);
    }

    void lateAnswersNameTheReasonUntilTheNextGoodRefresh()
    {
        WatchOnClock on(100);
        auto &[feed, clock, watch] = on;
        QSignalSpy changed(&watch, &LivenessWatch::changed);
        feed.publishFailure(1, 604);
        watch.noteLateAnswers();
        clock.advance(200);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LateAnswers);
        feed.publishFailure(300, 604);
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LateAnswers);
        QCOMPARE(watch.note(), QStringLiteral("Late answers - the link is catching up - not live"));
        feed.publish(CycleSnapshot{});
        QVERIFY(!watch.isStale());
        QVERIFY(changed.count() >= 2);
    }
};

QTEST_MAIN(LivenessWatchTest)
#include "tst_livenesswatch.moc"
