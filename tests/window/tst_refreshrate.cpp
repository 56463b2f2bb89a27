// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The refresh rate and the pause, as the emulated instrument sees them: the four queries of
// each refresh, how many refreshes a second, nothing at all while paused.

#include "instrument/settingtable.h"
#include "refresh/refreshscheduler.h"
#include "view/refreshcontrols.h"
#include "windowharness.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <cmath>
#include <functional>

namespace {

const QList<QByteArray> kRefresh = {":DATa:WAVe:SCReen:HEAD?", ":HORIzontal:OFFset?",
                                    ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"};

enum class Rate { OneSecond, Ms500, Ms200, Ms100, AsFast };

// The refreshes in a command log: the receipt times of each group's first and last query.
// Fails the test when the log is anything but whole refreshes of four queries in order.
struct Refresh
{
    qint64 firstMs;
    qint64 lastMs;
};

QList<Refresh> refreshesIn(const QList<emu::LoggedCommand> &allCommands, bool *whole)
{
    // The read-back of settings puts its queries between two refreshes, never inside one.
    QList<emu::LoggedCommand> log;
    for (const emu::LoggedCommand &entry : allCommands) {
        if (SettingTable::readBackQueries().contains(entry.command)) {
            if (log.size() % kRefresh.size() != 0) {
                *whole = false;
                return {};
            }
            continue;
        }
        log.append(entry);
    }
    QList<Refresh> refreshes;
    *whole = log.size() % kRefresh.size() == 0;
    for (qsizetype i = 0; i + kRefresh.size() <= log.size() && *whole; i += kRefresh.size()) {
        for (qsizetype k = 0; k < kRefresh.size(); ++k)
            *whole = *whole && log.at(i + k).command == kRefresh.at(k);
        refreshes.append({log.at(i).receivedMs, log.at(i + kRefresh.size() - 1).receivedMs});
    }
    return refreshes;
}

// Refreshes per second between the first and the last refresh's start.
double rateOf(const QList<Refresh> &refreshes)
{
    if (refreshes.size() < 2)
        return 0.0;
    return (refreshes.size() - 1) * 1000.0 /
           double(refreshes.last().firstMs - refreshes.first().firstMs);
}

QString describe(const QList<emu::LoggedCommand> &log)
{
    QStringList lines;
    for (const emu::LoggedCommand &entry : log)
        lines << QString::number(entry.receivedMs) + QLatin1Char(' ') +
                     QString::fromLatin1(entry.command);
    return lines.join(QLatin1Char('\n'));
}

// Lets the window refresh for a while, then stops the log at a refresh's end (the window is
// paused, so no refresh is cut in half).
QList<emu::LoggedCommand> logFor(WindowHarness &harness, int ms)
{
    harness.clearCommands();
    QTest::qWait(ms);
    harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
    // The refresh runs beside the window: the log may start inside a refresh, and the
    // refresh in flight when the pause came still ends. Both ends are cut to whole refreshes.
    if (!harness.waitForLinkIdle())
        return {};
    QList<emu::LoggedCommand> log = harness.model().commandLog();
    while (!log.isEmpty() && log.first().command != kRefresh.first())
        log.removeFirst();
    while (!log.isEmpty() && log.last().command != kRefresh.last())
        log.removeLast();
    return log;
}

// Under the sanitizers every turn of the window is several times slower and the machine runs
// tests side by side: there the pace is reported, not judged, as the other speed figures are.
bool paceJudged()
{
    return !qEnvironmentVariableIsSet("LARKVANE_SANITIZED");
}

// How many refreshes the span between the first and the last one's start holds at this rate,
// on the instrument's clock (the test's own wait may end late on a busy machine).
int refreshesExpectedIn(const QList<Refresh> &refreshes, double perSecond)
{
    if (refreshes.size() < 2)
        return 0;
    const double spanMs = double(refreshes.last().firstMs - refreshes.first().firstMs);
    return int(std::lround(spanMs * perSecond / 1000.0)) + 1;
}

QAction *menuEntry(WindowHarness &harness, const QString &text)
{
    for (QAction *action : harness.window().findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class RefreshRateTest : public QObject
{
    Q_OBJECT

private slots:
    void ratesAreTheListsItemsInOrder()
    {
        WindowHarness harness;
        auto *rates = harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"));
        QCOMPARE(rates->currentIndex(), 0);
        QCOMPARE(harness.window().findChild<RefreshScheduler *>()->interval(), 1000);
        const QStringList texts = {"1 s", "500 ms", "200 ms", "100 ms",
                                   "As fast as the instrument answers"};
        auto *menu = harness.window().findChild<QMenu *>(QStringLiteral("refreshRateMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Refresh Rate"));
        QCOMPARE(menu->actions().size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(rates->itemText(i), texts.at(i));
            QCOMPARE(menu->actions().at(i)->text(), texts.at(i));
        }
        QVERIFY(menu->actions().at(0)->isChecked());
    }

    // At each fixed rate: whole refreshes of four queries, at the rate chosen.
    void fixedRatesRefreshAtTheirPace_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("perSecond");
        QTest::addColumn<int>("listenMs");
        QTest::newRow("1 s") << int(Rate::OneSecond) << 1.0 << 4500;
        QTest::newRow("500 ms") << int(Rate::Ms500) << 2.0 << 3300;
        QTest::newRow("200 ms") << int(Rate::Ms200) << 5.0 << 3100;
        QTest::newRow("100 ms") << int(Rate::Ms100) << 10.0 << 3050;
    }

    void fixedRatesRefreshAtTheirPace()
    {
        QFETCH(int, index);
        QFETCH(double, perSecond);
        QFETCH(int, listenMs);

        WindowHarness harness;
        harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(index);
        // From the first refresh at the new pace.
        QTRY_VERIFY_WITH_TIMEOUT(!harness.commands().isEmpty(), 3000);
        QTest::qWait(int(1000 / perSecond) / 2);
        const QList<emu::LoggedCommand> log = logFor(harness, listenMs);

        bool whole = false;
        const QList<Refresh> refreshes = refreshesIn(log, &whole);
        QVERIFY2(whole, qPrintable(describe(log)));
        // The window went on refreshing all the while.
        const int listened = int(listenMs * perSecond / 1000.0);
        QVERIFY2(refreshes.size() >= listened / 2,
                 qPrintable(
                     QStringLiteral("%1 refreshes in %2 ms").arg(refreshes.size()).arg(listenMs)));
        // No refresh dropped: every interval has its refresh.
        const int expected = refreshesExpectedIn(refreshes, perSecond);
        const double rate = rateOf(refreshes);
        const QString figures =
            QStringLiteral("%1 refreshes where the span of their starts holds %2; %3 a second")
                .arg(refreshes.size())
                .arg(expected)
                .arg(rate);
        qInfo("%s", qPrintable(figures));
        if (!paceJudged())
            return;
        QVERIFY2(refreshes.size() >= expected - 1 && refreshes.size() <= expected + 1,
                 qPrintable(figures));
        QVERIFY2(qAbs(rate - perSecond) <= perSecond * 0.1, qPrintable(figures));
    }

    // The status bar shows the rate the log shows.
    void statusBarShowsTheAchievedRate()
    {
        WindowHarness harness;
        auto *label = harness.widget<QLabel>(QStringLiteral("achievedRateLabel"));
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), harness.window().statusBar());
        QCOMPARE(label->text(), QStringLiteral("- refreshes/s"));
        harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))
            ->setCurrentIndex(int(Rate::Ms100));
        // The rate of 100 ms shown once the window of starts measured holds only that pace.
        const auto shown = [label] {
            return label->text().section(QLatin1Char(' '), 0, 0).toDouble();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown() >= 9.0 && shown() <= 11.0, qPrintable(label->text()),
                                  5000);
        QVERIFY(label->text().endsWith(QStringLiteral(" refreshes/s")));

        harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
        QCOMPARE(label->text(), QStringLiteral("Paused"));
    }

    // Refreshes that draw no picture are not counted: while the instrument fails, the status
    // bar says how long there has been no picture, never a rate; once pictures come again it
    // shows their rate.
    void statusBarCountsOnlyGoodPictures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("silent instrument") << "silent";
        QTest::newRow("late answers") << "late";
        QTest::newRow("answers that fail the size check") << "short";
    }
    void statusBarCountsOnlyGoodPictures()
    {
        QFETCH(QString, fault);
        WindowHarness harness;
        harness.window().show();
        auto *label = harness.widget<QLabel>(QStringLiteral("achievedRateLabel"));
        QVERIFY(label);
        const auto showsRate = [label] {
            return label->text().endsWith(QStringLiteral(" refreshes/s")) &&
                   label->text() != QStringLiteral("- refreshes/s");
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsRate(), 5000);

        const auto setFault = [&](bool on) {
            if (fault == QLatin1String("silent"))
                harness.model().setSilent(on);
            else if (fault == QLatin1String("late"))
                harness.model().setAnswerDelay(std::chrono::milliseconds(on ? 700 : 0));
            else
                harness.model().setAnswerLimit(on ? 300 : -1);
        };
        setFault(true);
        const QRegularExpression stale(QStringLiteral("^no picture for (\\d+) s$"));
        // A wall-clock deadline: a failing refresh holds the window for up to two seconds, and
        // QTRY counts its polls, not the time they take.
        const auto waitFor = [](const std::function<bool()> &condition, int ms) {
            QElapsedTimer clock;
            clock.start();
            while (!condition() && clock.elapsed() < ms)
                QTest::qWait(50);
            return condition();
        };
        QVERIFY2(waitFor([&] { return stale.match(label->text()).hasMatch(); }, 8000),
                 qPrintable(QStringLiteral("the status bar reads \"%1\" with no picture for 8 s")
                                .arg(label->text())));
        const int firstSeconds = stale.match(label->text()).captured(1).toInt();
        QVERIFY2(firstSeconds >= 2, qPrintable(label->text()));
        // Refreshes go on failing meanwhile: no rate is shown, and the seconds count up (a
        // failing refresh may hold the window for a while, so no exact pace is asked for).
        QElapsedTimer watching;
        watching.start();
        while (watching.elapsed() < 3500) {
            QVERIFY2(stale.match(label->text()).hasMatch(),
                     qPrintable(QStringLiteral("while no picture comes the status bar reads \"%1\"")
                                    .arg(label->text())));
            QTest::qWait(50);
        }
        const int laterSeconds = stale.match(label->text()).captured(1).toInt();
        QVERIFY2(laterSeconds > firstSeconds,
                 qPrintable(QStringLiteral("%1 s, then %2 s").arg(firstSeconds).arg(laterSeconds)));

        setFault(false);
        QVERIFY2(waitFor(showsRate, 12000),
                 qPrintable(QStringLiteral("pictures again, and the status bar reads \"%1\"")
                                .arg(label->text())));
    }

    // As fast as the instrument answers: the next refresh starts only after the last has ended,
    // at least 20 ms later; faster than any fixed rate when the instrument is quick, as slow
    // as the instrument when it is slow.
    void asFastNeverOverlapsTwoRefreshes_data()
    {
        QTest::addColumn<int>("answerDelayMs");
        QTest::addColumn<double>("atLeastPerSecond");
        QTest::addColumn<double>("atMostPerSecond");
        QTest::newRow("quick instrument") << 0 << 10.5 << 50.0;
        // Four answers of 40 ms each, then the 20 ms gap: about 5.5 refreshes a second.
        QTest::newRow("slow instrument") << 40 << 4.0 << 6.0;
    }

    void asFastNeverOverlapsTwoRefreshes()
    {
        QFETCH(int, answerDelayMs);
        QFETCH(double, atLeastPerSecond);
        QFETCH(double, atMostPerSecond);

        WindowHarness harness;
        harness.model().setAnswerDelay(std::chrono::milliseconds(answerDelayMs));
        harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))
            ->setCurrentIndex(int(Rate::AsFast));
        // The read-back of settings first, so that only refreshes follow.
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        QTRY_VERIFY_WITH_TIMEOUT(!harness.commands().isEmpty(), 3000);
        // Between two refreshes (the read-back's 13 queries before them leave the count
        // anywhere): a moment of 20 ms in each, which a loaded machine may take a while to catch.
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().last().toLatin1() == kRefresh.last(), 15000);
        const QList<emu::LoggedCommand> log = logFor(harness, 3000);

        bool whole = false;
        const QList<Refresh> refreshes = refreshesIn(log, &whole);
        QVERIFY2(whole, qPrintable(describe(log)));
        QVERIFY2(refreshes.size() >= 10, qPrintable(describe(log)));
        for (qsizetype i = 1; i < refreshes.size(); ++i) {
            // The last answer is read after its query arrived: the gap is at least this.
            const qint64 gap = refreshes.at(i).firstMs - refreshes.at(i - 1).lastMs;
            QVERIFY2(
                gap >= RefreshScheduler::kAsFastGapMs - 1,
                qPrintable(QStringLiteral("%1 ms between refreshes\n").arg(gap) + describe(log)));
        }
        const double rate = rateOf(refreshes);
        QVERIFY2(rate >= atLeastPerSecond && rate <= atMostPerSecond,
                 qPrintable(QString::number(rate)));
    }

    // Paused by the button, the menu or Space on the clicked display: nothing is sent, the
    // picture is marked, the console and the pages still send; resumed, the refresh goes on
    // at the chosen rate.
    void pauseSendsNothingAndResumeGoesOn_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("menu") << "menu";
        QTest::newRow("Space on the display") << "space";
    }

    void pauseSendsNothingAndResumeGoesOn()
    {
        QFETCH(QString, how);

        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *pauseButton = harness.widget<QPushButton>(QStringLiteral("btnPause"));
        QAction *pauseEntry = menuEntry(harness, QStringLiteral("Pause\tSpace"));
        QVERIFY(pauseEntry);
        auto *overlay = label->findChild<QWidget *>(QStringLiteral("pausedScreenOverlay"));
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());

        harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))
            ->setCurrentIndex(int(Rate::Ms100));
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 8, 3000);

        const auto toggle = [&] {
            if (how == QLatin1String("button")) {
                pauseButton->click();
            } else if (how == QLatin1String("menu")) {
                pauseEntry->trigger();
            } else {
                QTest::mouseClick(label, Qt::LeftButton);
                QTRY_VERIFY(label->hasFocus());
                QTest::keyClick(label, Qt::Key_Space);
            }
        };
        QCOMPARE(pauseButton->text(), QStringLiteral("Pause"));
        toggle();
        QVERIFY(pauseButton->isChecked());
        QVERIFY(pauseEntry->isChecked());
        QVERIFY(overlay->isVisible());
        // While paused the button names what it does next.
        QCOMPARE(pauseButton->text(), QStringLiteral("Resume"));
        QCOMPARE(overlay->geometry(), label->rect());
        // What was on its way when the pause came still ends; nothing starts after it.
        QVERIFY(harness.waitForLinkIdle());
        harness.clearCommands();
        const qint64 pictureKey = label->pixmap().cacheKey();

        QTest::qWait(1500);
        QCOMPARE(harness.commands(), QStringList());
        QCOMPARE(label->pixmap().cacheKey(), pictureKey);

        // The console and the pages still reach the instrument.
        harness.widget<QLineEdit>(QStringLiteral("leSCPI"))->setText(QStringLiteral("*IDN?"));
        harness.widget<QPushButton>(QStringLiteral("btnSend"))->click();
        harness.widget<QPushButton>(QStringLiteral("btnHorOffsZero"))->click();
        harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"))->click();
        QTRY_COMPARE(harness.commands().size(), 3);
        QCOMPARE(harness.commands().at(0), QStringLiteral("*IDN?"));
        QVERIFY(harness.commands().at(1).startsWith(QStringLiteral(":HORIzontal:SCALe ")));
        QTest::qWait(500);
        QCOMPARE(harness.commands().size(), 3);

        toggle();
        QVERIFY(!pauseButton->isChecked());
        QVERIFY(!pauseEntry->isChecked());
        QVERIFY(!overlay->isVisible());
        QCOMPARE(pauseButton->text(), QStringLiteral("Pause"));
        harness.clearCommands();
        const QList<emu::LoggedCommand> log = logFor(harness, 2050);
        bool whole = false;
        const QList<Refresh> refreshes = refreshesIn(log, &whole);
        QVERIFY2(whole, qPrintable(describe(log)));
        QVERIFY2(refreshes.size() >= 10, qPrintable(describe(log)));
        QVERIFY(label->pixmap().cacheKey() != pictureKey);
        // Resumed at the pace chosen before the pause: 100 ms.
        if (paceJudged()) {
            const int expected = refreshesExpectedIn(refreshes, 10.0);
            QVERIFY2(refreshes.size() >= expected - 1 && refreshes.size() <= expected + 1,
                     qPrintable(QStringLiteral("%1 refreshes where their span holds %2:\n%3")
                                    .arg(refreshes.size())
                                    .arg(expected)
                                    .arg(describe(log))));
        }
    }

    // The drop-down list, the menu's entries and the button say the same.
    void everyControlShowsTheSameChoice()
    {
        WindowHarness harness;
        auto *rates = harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"));
        auto *menu = harness.window().findChild<QMenu *>(QStringLiteral("refreshRateMenu"));
        auto *scheduler = harness.window().findChild<RefreshScheduler *>();

        menu->actions().at(int(Rate::Ms200))->trigger();
        QCOMPARE(rates->currentIndex(), int(Rate::Ms200));
        QCOMPARE(scheduler->interval(), 200);
        rates->setCurrentIndex(int(Rate::AsFast));
        QVERIFY(menu->actions().at(int(Rate::AsFast))->isChecked());
        QVERIFY(!menu->actions().at(int(Rate::Ms200))->isChecked());
        QCOMPARE(scheduler->interval(), RefreshScheduler::kAsFast);

        // The lead's staleness watch follows these.
        QSignalSpy intervals(scheduler, &RefreshScheduler::intervalChanged);
        QSignalSpy pauses(scheduler, &RefreshScheduler::pausedChanged);
        rates->setCurrentIndex(int(Rate::Ms500));
        QCOMPARE(intervals.size(), 1);
        QCOMPARE(intervals.at(0).at(0).toInt(), 500);
        menuEntry(harness, QStringLiteral("Pause\tSpace"))->trigger();
        QVERIFY(harness.widget<QPushButton>(QStringLiteral("btnPause"))->isChecked());
        QCOMPARE(pauses.size(), 1);
        QCOMPARE(pauses.at(0).at(0).toBool(), true);
        // A new rate while paused stays paused.
        rates->setCurrentIndex(int(Rate::Ms100));
        QVERIFY(scheduler->isPaused());
        harness.clearCommands();
        QTest::qWait(400);
        QCOMPARE(harness.commands(), QStringList());
    }
};

QTEST_MAIN(RefreshRateTest)
#include "tst_refreshrate.moc"
