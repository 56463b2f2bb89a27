// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The liveness watch on its own, fed by hand: stale after two intervals of whatever refresh
// rate is set, nothing stale while paused, a lost link marked at once, and only a good
// refresh making the picture live again.

#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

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

    void staleAfterTwoIntervalsOfTheCurrentRate()
    {
        QFETCH(int, intervalMs);
        RefreshFeed feed;
        LivenessWatch watch;
        watch.watch(&feed);
        if (intervalMs > 0)
            watch.setRefreshInterval(intervalMs);
        const int interval = intervalMs > 0 ? intervalMs : 1000;
        QCOMPARE(watch.refreshInterval(), interval);

        QElapsedTimer clock;
        clock.start();
        feed.publish(CycleSnapshot{});
        feed.publishFailure(300, 300);
        QVERIFY(!watch.isStale());
        QTRY_VERIFY_WITH_TIMEOUT(watch.isStale(), 4 * interval + 1000);
        QVERIFY2(clock.elapsed() >= 2 * interval, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(watch.reason(), LivenessWatch::Reason::IncompleteAnswers);
        QCOMPARE(watch.title(), QStringLiteral("Not live"));

        feed.publishFailure(0, 0);
        QCOMPARE(watch.reason(), LivenessWatch::Reason::NoAnswer);
        feed.publish(CycleSnapshot{});
        QVERIFY(!watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::None);
    }

    void pausedMarksNothingAndALostLinkIsMarkedAtOnce()
    {
        RefreshFeed feed;
        LivenessWatch watch;
        watch.watch(&feed);
        watch.setRefreshInterval(100);
        feed.publish(CycleSnapshot{});

        watch.setPaused(true);
        feed.publishLinkLost();
        QTest::qWait(400);
        QVERIFY(!watch.isStale());

        // Resumed with the link still lost: marked at once, with that reason.
        watch.setPaused(false);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::LinkLost);
        QCOMPARE(watch.title(), QStringLiteral("Disconnected"));
        // Back, but not live before a good refresh.
        feed.publishLinkRestored(QStringLiteral("another unit"));
        QTest::qWait(300);
        QVERIFY(watch.isStale());
        QCOMPARE(watch.reason(), LivenessWatch::Reason::Reconnected);
        watch.setPaused(true);
        QVERIFY(!watch.isStale());
        watch.setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(watch.isStale(), 1000);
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
        RefreshFeed feed;
        LivenessWatch watch;
        watch.watch(&feed);
        watch.setRefreshInterval(100);
        QTRY_VERIFY_WITH_TIMEOUT(watch.isStale(), 1000);
        feed.publishFailure(ch1Size, ch2Size);
        QCOMPARE(watch.reason(), reason);
    }

    void lateAnswersNameTheReasonUntilTheNextGoodRefresh()
    {
        RefreshFeed feed;
        LivenessWatch watch;
        watch.watch(&feed);
        watch.setRefreshInterval(100);
        QSignalSpy changed(&watch, &LivenessWatch::changed);
        feed.publishFailure(1, 604);
        watch.noteLateAnswers();
        QTRY_VERIFY_WITH_TIMEOUT(watch.isStale(), 1000);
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
