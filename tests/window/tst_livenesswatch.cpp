// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The liveness watch on its own, fed by hand and on a clock moved by hand (one case on the
// machine's clock): stale after two intervals of whatever refresh rate is set, nothing stale while
// paused, a lost link marked at once, and only a good refresh making the picture live again.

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
