// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The mark of a picture that is not live keeps to the pace the user chose: at 100 ms a picture
// is stale after two 100 ms intervals, a pause is no failure, and the full-screen and detached
// displays carry the same mark with the same reason as the window's own display.

#include "screen/stalescreenoverlay.h"
#include "windowharness.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The index of "100 ms" in the refresh rate list.
constexpr int kRate100Ms = 3;
// A refresh of the emulated instrument, with room for a loaded machine.
constexpr int kRefreshAllowanceMs = 600;

StaleScreenOverlay *labelMark(WindowHarness &harness)
{
    return harness.widget<QLabel>(QStringLiteral("label"))->findChild<StaleScreenOverlay *>();
}

// Every CH1 answer one byte short: each refresh fails its size check.
void failEveryRefresh(WindowHarness &harness)
{
    harness.model().scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(QByteArray(603, '\0')),
                                -1);
}

} // namespace

class LivenessPaceTest : public QObject
{
    Q_OBJECT

private slots:
    void staleAfterTwoIntervalsOfTheChosenRate()
    {
        WindowHarness harness;
        harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(kRate100Ms);
        const qint64 first = harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(
            harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey() != first, 3000);

        failEveryRefresh(harness);
        QElapsedTimer sinceFault;
        sinceFault.start();
        // Two 100 ms intervals, not the two seconds of the default rate.
        QTRY_VERIFY_WITH_TIMEOUT(!labelMark(harness)->isHidden(), 5000);
        QVERIFY2(sinceFault.elapsed() < 200 + 2 * kRefreshAllowanceMs,
                 qPrintable(QString::number(sinceFault.elapsed())));

        harness.model().clearScripts();
        QTRY_VERIFY_WITH_TIMEOUT(labelMark(harness)->isHidden(), 3000);
    }

    void pauseIsNoFailure()
    {
        WindowHarness harness;
        auto *pause = harness.widget<QPushButton>(QStringLiteral("btnPause"));
        pause->setChecked(true);
        // Four refresh intervals of the default rate without a refresh: still not stale.
        QElapsedTimer paused;
        paused.start();
        while (paused.elapsed() < 4000) {
            QTest::qWait(50);
            QVERIFY(labelMark(harness)->isHidden());
        }
        pause->setChecked(false);
        QTest::qWait(2500);
        QVERIFY(labelMark(harness)->isHidden());
    }

    void fullScreenAndDetachedCarryTheMarkAndItsReason()
    {
        WindowHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto *fullScreen =
            harness.window().findChild<QAction *>(QStringLiteral("actionFullScreen"));
        auto *detach = harness.window().findChild<QAction *>(QStringLiteral("actionDetachDisplay"));
        fullScreen->setChecked(true);
        detach->setChecked(true);
        QWidget *fullView =
            harness.window().findChild<QWidget *>(QStringLiteral("fullScreenDisplay"));
        QWidget *detachedView =
            harness.window().findChild<QWidget *>(QStringLiteral("detachedDisplay"));
        QVERIFY(fullView && detachedView);

        failEveryRefresh(harness);
        QTRY_VERIFY_WITH_TIMEOUT(!labelMark(harness)->isHidden(), 6000);
        for (QWidget *view : {fullView, detachedView}) {
            auto *mark = view->findChild<StaleScreenOverlay *>();
            QVERIFY(mark);
            QTRY_VERIFY_WITH_TIMEOUT(!mark->isHidden(), 1000);
            QCOMPARE(mark->title(), labelMark(harness)->title());
            QCOMPARE(mark->note(), labelMark(harness)->note());
        }

        harness.model().clearScripts();
        QTRY_VERIFY_WITH_TIMEOUT(labelMark(harness)->isHidden(), 4000);
        for (QWidget *view : {fullView, detachedView})
            QTRY_VERIFY_WITH_TIMEOUT(view->findChild<StaleScreenOverlay *>()->isHidden(), 1000);
        fullScreen->setChecked(false);
        detach->setChecked(false);
    }
};

QTEST_MAIN(LivenessPaceTest)
#include "tst_livenesspace.moc"
