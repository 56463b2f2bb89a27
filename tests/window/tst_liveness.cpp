// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A picture is live only while refreshes succeed: the screen is marked within two refresh
// intervals whatever keeps the refreshes from succeeding, and only the next good refresh
// clears the mark. A failed refresh empties the instrument's answer queue before the next
// one, so late answers cost a refresh or two, not the session; the happy path makes no
// extra read.

#include "instrument/instrumentfacts.h"
#include "instrument/settingtable.h"
#include "link/answerdrain.h"
#include "link/connectionwatcher.h"
#include "refresh/refreshfeed.h"
#include "screen/stalescreenoverlay.h"
#include "screen/waitingscreenoverlay.h"
#include "windowharness.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <libusb.h>

#include <functional>

using namespace std::chrono_literals;

using Fault = std::function<void(WindowHarness &, bool on)>;
Q_DECLARE_METATYPE(Fault)

namespace {

QStringList withoutReadBack(const QStringList &commands)
{
    QStringList kept;
    for (const QString &command : commands) {
        if (!SettingTable::readBackQueries().contains(command.toLatin1()))
            kept << command;
    }
    return kept;
}

// Two intervals of the 1000 ms refresh.
constexpr int kStaleAfterMs = 2000;
// The longest a refresh of a silent instrument holds the window: four 800 ms exchanges.
constexpr int kLongestRefreshMs = 3200;

const QStringList kRefreshQueries = {":DATa:WAVe:SCReen:HEAD?", ":HORIzontal:OFFset?",
                                     ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"};

StaleScreenOverlay *overlay(WindowHarness &harness)
{
    return harness.window().findChild<StaleScreenOverlay *>();
}

bool marked(WindowHarness &harness)
{
    return !overlay(harness)->isHidden();
}

qint64 pictureKey(WindowHarness &harness)
{
    return harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey();
}

RefreshFeed *feed(WindowHarness &harness)
{
    return harness.window().findChild<RefreshFeed *>();
}

// Waits for the next good refresh and says when it ended: the clock starts while the feed
// hands the refresh on, as the liveness watch's does, not once the whole refresh has been
// handled and the wait returns (on a busy machine that is tens of milliseconds later).
void waitForGoodRefresh(WindowHarness &harness, QElapsedTimer *endedAt = nullptr)
{
    QSignalSpy good(feed(harness), &RefreshFeed::refreshed);
    QMetaObject::Connection startClock;
    if (endedAt)
        startClock = QObject::connect(feed(harness), &RefreshFeed::refreshed, feed(harness),
                                      [endedAt] { endedAt->start(); });
    const bool came = good.wait(6000);
    QObject::disconnect(startClock);
    QVERIFY(came);
}

// Waits while the screen stays marked; fails when the mark goes without a new picture.
void expectMarkClearedOnlyByANewPicture(WindowHarness &harness, int timeoutMs)
{
    const qint64 stalePicture = pictureKey(harness);
    QElapsedTimer clock;
    clock.start();
    while (marked(harness) && clock.elapsed() < timeoutMs) {
        QTest::qWait(10);
        QVERIFY2(marked(harness) || pictureKey(harness) != stalePicture,
                 "the mark went before a new picture came");
    }
    QVERIFY2(!marked(harness), "the mark stayed after the fault ended");
    QVERIFY(pictureKey(harness) != stalePicture);
}

} // namespace

class LivenessTest : public QObject
{
    Q_OBJECT

private slots:
    void staleWithinTwoIntervalsClearedByTheNextGoodRefresh_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");

        QTest::newRow("unresponsive instrument")
            << Fault([](WindowHarness &h, bool on) { h.instrument().setUnresponsive(on); })
            << "The instrument does not answer - last picture, not live";
        QTest::newRow("silent instrument")
            << Fault([](WindowHarness &h, bool on) { h.model().setSilent(on); })
            << "The instrument does not answer - last picture, not live";
        QTest::newRow("late answers")
            << Fault([](WindowHarness &h, bool on) { h.model().setAnswerDelay(on ? 700ms : 0ms); })
            << "Late answers - the link is catching up - not live";
        QTest::newRow("answers that fail the size check")
            << Fault([](WindowHarness &h, bool on) { h.model().setAnswerLimit(on ? 300 : -1); })
            << "Incomplete answers from the instrument - last picture, not live";
    }

    void staleWithinTwoIntervalsClearedByTheNextGoodRefresh()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        WindowHarness harness;
        harness.window().show();
        QElapsedTimer sinceGood;
        waitForGoodRefresh(harness, &sinceGood);
        QVERIFY(!marked(harness));

        fault(harness, true);
        QTRY_VERIFY_WITH_TIMEOUT(marked(harness), kStaleAfterMs + 2 * kLongestRefreshMs);
        const qint64 markedAfter = sinceGood.elapsed();
        // Not before two intervals; no later than two intervals and the refresh that was
        // running then (the window cannot paint while an exchange blocks it).
        QVERIFY2(markedAfter >= kStaleAfterMs - 50, qPrintable(QString::number(markedAfter)));
        QVERIFY2(markedAfter <= kStaleAfterMs + kLongestRefreshMs + 500,
                 qPrintable(QString::number(markedAfter)));
        QCOMPARE(overlay(harness)->title(), QStringLiteral("Not live"));
        QTRY_COMPARE_WITH_TIMEOUT(overlay(harness)->note(), reason, 2 * kLongestRefreshMs);
        // The status bar's sign follows the USB link only.
        QVERIFY(harness.widget<QLabel>(QStringLiteral("connectionIndicator"))->isHidden());

        fault(harness, false);
        expectMarkClearedOnlyByANewPicture(harness, 4 * kLongestRefreshMs);
    }

    // Each fault as the demo's switches set it, from the start: the mark names its own cause.
    // (A late instrument from the start is out of step from the first refresh on: each read
    // takes the answer of the command before, so a waveform read gets a whole waveform answer
    // while the other gets a short one.)
    void eachFaultFromTheStartNamesItsOwnReason_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason");

        QTest::newRow("late (--late-ms 700)")
            << Fault([](WindowHarness &h, bool) { h.model().setAnswerDelay(700ms); }) << "Not live"
            << "Late answers - the link is catching up - not live";
        QTest::newRow("unresponsive (--unresponsive)")
            << Fault([](WindowHarness &h, bool) { h.instrument().setUnresponsive(true); })
            << "Not live"
            << "The instrument does not answer - last picture, not live";
        QTest::newRow("silent (--silent)")
            << Fault([](WindowHarness &h, bool) { h.model().setSilent(true); }) << "Not live"
            << "The instrument does not answer - last picture, not live";
        QTest::newRow("oversized answers (--oversize 100001)")
            << Fault([](WindowHarness &h, bool) {
                   for (const char *query : {":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"})
                       h.model().scriptReply(query, emu::Reply::answer(QByteArray(100001, '\x10')),
                                             -1);
               })
            << "Not live"
            << "Incomplete answers from the instrument - last picture, not live";
        QTest::newRow("unplugged (--unplug-after)")
            << Fault([](WindowHarness &h, bool) { h.instrument().unplug(); }) << "Disconnected"
            << "Last picture before the link was lost - not live";
        // Every other header not JSON: each refresh still draws a new picture, so it is live.
        QTest::newRow("malformed header (--malformed-header)")
            << Fault([](WindowHarness &h, bool) { h.model().setMalformedHeaderEveryOther(true); })
            << QString() << QString();
    }

    void eachFaultFromTheStartNamesItsOwnReason()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        WindowHarness harness;
        harness.window().show();
        waitForGoodRefresh(harness);
        fault(harness, true);
        if (title.isEmpty()) {
            // Live throughout: a new picture at each refresh, never a mark.
            QSignalSpy good(feed(harness), &RefreshFeed::refreshed);
            QElapsedTimer watching;
            watching.start();
            while (watching.elapsed() < 3 * kStaleAfterMs) {
                QVERIFY2(!marked(harness), qPrintable(overlay(harness)->note()));
                QTest::qWait(50);
            }
            QVERIFY2(good.count() >= 4, qPrintable(QString::number(good.count())));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(marked(harness), kStaleAfterMs + 2 * kLongestRefreshMs);
        QCOMPARE(overlay(harness)->title(), title);
        // The reason settles within a few refreshes, and then stays.
        QTRY_COMPARE_WITH_TIMEOUT(overlay(harness)->note(), reason, 3 * kLongestRefreshMs);
        QSignalSpy ended(feed(harness), &RefreshFeed::refreshFailed);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 2, 3 * kLongestRefreshMs);
        QCOMPARE(overlay(harness)->note(), reason);
    }

    // Until the first picture the display says what it waits for, over the start picture,
    // which stays as it is; the first good refresh takes the words away.
    void waitsForTheFirstPictureInWords()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) { model.setSilent(true); });
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        const qint64 startPicture = pictureKey(harness);
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto *waiting = label->findChild<WaitingScreenOverlay *>();
        QVERIFY2(waiting, "no waiting mark over the display");
        QVERIFY2(waiting->isVisible(), "nothing said before the first picture");
        QCOMPARE(WaitingScreenOverlay::text(),
                 QStringLiteral("Waiting for the first picture from the instrument"));
        QCOMPARE(waiting->geometry(), label->rect());
        // Failed refreshes draw nothing: the start picture stays, unmarked by the words.
        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 1, 2 * kLongestRefreshMs);
        QVERIFY(waiting->isVisible());
        QCOMPARE(pictureKey(harness), startPicture);

        harness.model().setSilent(false);
        waitForGoodRefresh(harness);
        QTRY_VERIFY2(waiting->isHidden(), "the words stay over a live picture");
        QVERIFY(pictureKey(harness) != startPicture);
    }

    // A late instrument from the very first exchange (the demo's --late-ms 700): its pictures
    // are marked as late, not as incomplete.
    void lateFromTheFirstExchangeIsNamedLate()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) { model.setAnswerDelay(700ms); });
        harness.window().show();
        QTRY_VERIFY_WITH_TIMEOUT(marked(harness), kStaleAfterMs + 2 * kLongestRefreshMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            overlay(harness)->note(),
            QStringLiteral("Late answers - the link is catching up - not live"),
            3 * kLongestRefreshMs);
        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 3, 4 * kLongestRefreshMs);
        QCOMPARE(overlay(harness)->note(),
                 QStringLiteral("Late answers - the link is catching up - not live"));
    }

    // After a replug the mark stays until a refresh of the instrument that is back succeeds.
    void replugWhoseFirstRefreshesFailStaysMarked()
    {
        WindowHarness harness;
        harness.window().show();
        waitForGoodRefresh(harness);
        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(marked(harness), 1000);
        QCOMPARE(overlay(harness)->title(), QStringLiteral("Disconnected"));

        harness.model().setSilent(true);
        harness.instrument().plug();
        auto *watcher = harness.window().findChild<ConnectionWatcher *>();
        QTRY_VERIFY_WITH_TIMEOUT(watcher->isConnected(), 3000);
        // Connected once the instrument is open and identified again (two unanswered queries).
        QTRY_VERIFY_WITH_TIMEOUT(
            harness.widget<QLabel>(QStringLiteral("connectionIndicator"))->isHidden(), 4000);
        QVERIFY(marked(harness));
        QCOMPARE(overlay(harness)->title(), QStringLiteral("Not live"));

        // Two failed refreshes of the instrument that is back: still marked, with the reason.
        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 2, 3 * kLongestRefreshMs);
        QVERIFY(marked(harness));
        QCOMPARE(overlay(harness)->note(),
                 QStringLiteral("The instrument does not answer - last picture, not live"));

        harness.model().setSilent(false);
        expectMarkClearedOnlyByANewPicture(harness, 4 * kLongestRefreshMs);
    }

    // A run of late answers (each 700 ms, after the 500 ms read has given up) desynchronises
    // the link; the emptying after the failed refresh brings it back in step.
    void lateAnswersCostAtMostTwoRefreshes_data()
    {
        QTest::addColumn<int>("lateAnswers");
        QTest::addColumn<int>("maxFailed");
        QTest::newRow("one") << 1 << 2;
        QTest::newRow("two in a row") << 2 << 2;
        QTest::newRow("five in a row") << 5 << 3;
    }

    void lateAnswersCostAtMostTwoRefreshes()
    {
        QFETCH(int, lateAnswers);
        QFETCH(int, maxFailed);
        WindowHarness harness;
        waitForGoodRefresh(harness);

        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        QSignalSpy good(feed(harness), &RefreshFeed::refreshed);
        harness.model().delayNextAnswers(lateAnswers, 700ms);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 1, 3 * kLongestRefreshMs);
        QTRY_VERIFY_WITH_TIMEOUT(good.count() >= 1, 4 * kLongestRefreshMs);
        QVERIFY2(failed.count() <= maxFailed, qPrintable(QString::number(failed.count())));

        // In step again for good: the next refreshes all succeed, with the four queries.
        const int failedBefore = failed.count();
        harness.clearCommands();
        QTRY_VERIFY_WITH_TIMEOUT(good.count() >= 4, 4 * kLongestRefreshMs);
        QCOMPARE(failed.count(), failedBefore);
        QVERIFY(!marked(harness));
        // A read-back query may come between two refreshes.
        QCOMPARE(withoutReadBack(harness.commands()).mid(0, 4), kRefreshQueries);
    }

    // Without a failure the refresh is as it was: the four queries and one read for each.
    void happyPathSendsFourQueriesAndReadsNothingMore()
    {
        WindowHarness harness;
        waitForGoodRefresh(harness);
        // The exchanges run beside the test: the log and the read count are taken while the
        // link is idle, so that they tell of the same exchanges.
        QVERIFY(harness.waitForLinkIdle());
        QSignalSpy good(feed(harness), &RefreshFeed::refreshed);
        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        harness.clearCommands();
        const quint64 readsBefore = harness.instrument().bulkReads();

        QTRY_VERIFY_WITH_TIMEOUT(good.count() >= 4, 8000);
        harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
        QVERIFY(harness.waitForLinkIdle());
        // The read-back of settings puts its own queries between refreshes: one read each.
        const QStringList all = harness.commands();
        const QStringList commands = withoutReadBack(all);
        const quint64 reads = harness.instrument().bulkReads() - readsBefore;
        QCOMPARE(failed.count(), 0);
        QCOMPARE(commands.size(), 4 * good.count());
        for (int i = 0; i < commands.size(); ++i)
            QCOMPARE(commands.at(i), kRefreshQueries.at(i % 4));
        QCOMPARE(reads, quint64(all.size()));
    }

    // After a failed refresh, reads without commands: no write reaches the instrument.
    void emptyingTheQueueOnlyReads()
    {
        WindowHarness harness;
        waitForGoodRefresh(harness);
        QSignalSpy failed(feed(harness), &RefreshFeed::refreshFailed);
        harness.model().setAnswerLimit(300);
        QVERIFY(failed.wait(6000));
        harness.model().setAnswerLimit(-1);
        harness.clearCommands();
        const quint64 readsBefore = harness.instrument().bulkReads();
        waitForGoodRefresh(harness);
        harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
        QVERIFY(harness.waitForLinkIdle());
        // The four queries of the good refresh, and one read more: the emptying's read that
        // found nothing (besides a read-back query's own read, if one came between).
        const QStringList all = harness.commands();
        QCOMPARE(withoutReadBack(all), kRefreshQueries);
        QCOMPARE(harness.instrument().bulkReads() - readsBefore,
                 quint64(5 + all.size() - kRefreshQueries.size()));
    }

    // A device with more waiting answers than one emptying reads cannot hold the window: each
    // emptying stops after its bound, and the next one goes on.
    void emptyingIsBounded()
    {
        emu::EmulatedInstrument instrument;
        libusb_context *context = nullptr;
        QCOMPARE(libusb_init(&context), int(LIBUSB_SUCCESS));
        libusb_device_handle *handle =
            libusb_open_device_with_vid_pid(context, Instrument::kVendorId, Instrument::kProductId);
        QVERIFY(handle);
        // Forty commands written, none of their answers read.
        const int waiting = AnswerDrain::kMaxReads + 8;
        for (int i = 0; i < waiting; ++i) {
            QByteArray command("*IDN?");
            int written = 0;
            QCOMPARE(libusb_bulk_transfer(handle, Instrument::BULK_EP_OUT,
                                          reinterpret_cast<unsigned char *>(command.data()),
                                          int(command.size()), &written, 300),
                     int(LIBUSB_SUCCESS));
        }
        AnswerDrain drain;
        QCOMPARE(drain.drainIfArmed(handle), 0); // not armed: no read at all
        const int commands = instrument.model().commands().size();
        const quint64 readsBefore = instrument.bulkReads();
        QCOMPARE(readsBefore, quint64(0));

        drain.arm();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(drain.drainIfArmed(handle), AnswerDrain::kMaxReads);
        QVERIFY2(clock.elapsed() <= AnswerDrain::kMaxTotalMs + 200,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!drain.isArmed());
        drain.arm();
        QCOMPARE(drain.drainIfArmed(handle), 8);
        drain.arm();
        QCOMPARE(drain.drainIfArmed(handle), 0);
        // Reads only: the instrument received no command meanwhile.
        QCOMPARE(instrument.model().commands().size(), commands);
        QCOMPARE(instrument.bulkReads(), quint64(AnswerDrain::kMaxReads + 8 + 1 + 1));

        libusb_close(handle);
        libusb_exit(context);
    }
};

QTEST_MAIN(LivenessTest)
#include "tst_liveness.moc"
