// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The display beyond the main window: full screen and the detached window show the label's
// picture scaled keeping 4:3, with their own marks, and leave the label's picture as it is.
// Also the display's menu, its keyboard focus, and the page keys.

#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "screen/scaledscreenview.h"
#include "screen/screenimage.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBox>

namespace {

QImage rgb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture's rectangle is 4:3 (to the pixel) and as large as fits.
void verifyFourToThree(const ScaledScreenView *view)
{
    const QRect picture = view->pictureRect();
    QVERIFY2(qAbs(picture.width() * 3 - picture.height() * 4) <= 4,
             qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
    QVERIFY(view->rect().contains(picture));
    // Touches both sides in one direction, centred in the other.
    const bool fillsWidth = picture.width() == view->width();
    const bool fillsHeight = picture.height() == view->height();
    QVERIFY(fillsWidth || fillsHeight);
    QVERIFY(qAbs(picture.center().x() - view->rect().center().x()) <= 1);
    QVERIFY(qAbs(picture.center().y() - view->rect().center().y()) <= 1);
    QCOMPARE(view->pictureWidget()->geometry(), picture);
}

// The window on the screen, refreshing as fast as it can, its first refresh done.
void showRefreshing(WindowHarness &harness)
{
    harness.refreshFast();
    MainWindow &window = harness.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<RefreshFeed *>()->last().has_value(), 5000);
}

QAction *entry(MainWindow &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

} // namespace

class DisplayViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void fitKeepsTheAspect_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("1920x1080 screen") << QSize(1920, 1080) << QRect(240, 0, 1440, 1080);
        QTest::newRow("4:3 screen") << QSize(1024, 768) << QRect(0, 0, 1024, 768);
        QTest::newRow("tall window") << QSize(400, 900) << QRect(0, 300, 400, 300);
        QTest::newRow("smaller than the picture") << QSize(480, 480) << QRect(0, 60, 480, 360);
        QTest::newRow("empty") << QSize(0, 0) << QRect(0, 0, 0, 0);
    }

    void fitKeepsTheAspect()
    {
        QFETCH(QSize, area);
        QFETCH(QRect, picture);
        QCOMPARE(ScaledScreenView::fitKeepingAspect(QSize(960, 720), QRect(QPoint(0, 0), area)),
                 picture);
    }

    // F11 fills the screen with the picture alone, letterboxed; Esc and F11 leave. The
    // label's own picture, and so ScreenShot, is the same as without.
    void fullScreenShowsThePictureScaledAndLeavesTheLabelAlone()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 4, 6000);

        QTest::keyClick(&window, Qt::Key_F11);
        auto *view = window.findChild<ScaledScreenView *>(QStringLiteral("fullScreenDisplay"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(view->isFullScreen());
        QVERIFY(view->isWindow());
        QTRY_COMPARE(view->size(), window.screen()->geometry().size());
        verifyFourToThree(view);
        QCOMPARE(view->pictureRect(), QRect(240, 0, 1440, 1080));
        QVERIFY(entry(window, QStringLiteral("actionFullScreen"))->isChecked());

        // The label's picture itself, not a copy that the label depends on. (A refresh may
        // land meanwhile: the view takes its picture once the refresh has ended.)
        QTRY_COMPARE(view->picture().cacheKey(), label->pixmap().cacheKey());
        QCOMPARE(label->pixmap().size(), QSize(960, 720));
        // The next refresh reaches the view too.
        const qint64 labelPicture = label->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().cacheKey() != labelPicture, 6000);
        QTRY_COMPARE(view->picture().cacheKey(), label->pixmap().cacheKey());

        // Letterboxed: black bars beside the picture, the picture drawn scaled in between.
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(1920, 1080));
        QCOMPARE(QColor(shown.pixel(10, 540)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(1910, 540)), QColor(Qt::black));
        const QImage expected = rgb(view->picture()).scaled(1440, 1080);
        int same = 0;
        for (int y = 0; y < 1080; y += 45)
            for (int x = 0; x < 1440; x += 45)
                same += shown.pixel(240 + x, y) == expected.pixel(x, y);
        QVERIFY2(same > 24 * 32 * 9 / 10, qPrintable(QString::number(same)));

        // ScreenShot copies the label's 960 x 720 picture, unscaled.
        harness.widget<QPushButton>(QStringLiteral("btnScreenShot"))->click();
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 rgb(label->pixmap()));
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(960, 720));

        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(!entry(window, QStringLiteral("actionFullScreen"))->isChecked());
        // The main window has the keyboard again.
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_F11);
        QTRY_VERIFY(!view->isVisible());
    }

    // The detached window resizes freely; the picture stays 4:3 and centred.
    void detachedWindowKeepsTheAspectAtAnySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(900, 300);
        QTest::newRow("tall") << QSize(320, 800);
        QTest::newRow("large") << QSize(1700, 1000);
        QTest::newRow("small") << QSize(160, 100);
    }

    void detachedWindowKeepsTheAspectAtAnySize()
    {
        QFETCH(QSize, size);

        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        const QImage before = rgb(label->pixmap());

        entry(window, QStringLiteral("actionDetachDisplay"))->trigger();
        auto *view = window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(view->isWindow());
        QVERIFY(!view->isFullScreen());
        view->resize(size);
        QTRY_COMPARE(view->size(), size);
        verifyFourToThree(view);

        // An overlay laid over the picture follows it (the cursors of the measurements).
        auto *overlay = new QWidget;
        view->addOverlay(overlay);
        view->resize(size.transposed());
        QTRY_COMPARE(view->size(), size.transposed());
        verifyFourToThree(view);
        QCOMPARE(overlay->geometry(), QRect(QPoint(0, 0), view->pictureRect().size()));
        // The marks cover the picture, not the black bars.
        QCOMPARE(view->pictureWidget()
                     ->findChild<QWidget *>(QStringLiteral("staleScreenOverlay"))
                     ->geometry()
                     .size(),
                 view->pictureRect().size());

        QCOMPARE(rgb(label->pixmap()), before);
        view->close();
        QVERIFY(!entry(window, QStringLiteral("actionDetachDisplay"))->isChecked());
    }

    // Paused and disconnected: each view has marks of its own, the label has its marks.
    void viewsCarryTheMarks()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        entry(window, QStringLiteral("actionDetachDisplay"))->trigger();
        auto *view = window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const auto mark = [](QWidget *over, const char *name) {
            return over->findChild<QWidget *>(QString::fromLatin1(name));
        };
        QWidget *label = harness.widget<QLabel>(QStringLiteral("label"));
        QWidget *picture = view->pictureWidget();
        QVERIFY(!mark(picture, "pausedScreenOverlay")->isVisible());

        harness.widget<QPushButton>(QStringLiteral("btnPause"))->click();
        QVERIFY(mark(picture, "pausedScreenOverlay")->isVisible());
        QVERIFY(mark(label, "pausedScreenOverlay")->isVisible());
        QVERIFY(!mark(picture, "staleScreenOverlay")->isVisible());
        // Space in the detached window resumes.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(!mark(picture, "pausedScreenOverlay")->isVisible());
        QVERIFY(!harness.widget<QPushButton>(QStringLiteral("btnPause"))->isChecked());

        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(mark(label, "staleScreenOverlay")->isVisible(), 5000);
        QVERIFY(mark(picture, "staleScreenOverlay")->isVisible());
        harness.instrument().plug();
        QTRY_VERIFY_WITH_TIMEOUT(!mark(label, "staleScreenOverlay")->isVisible(), 10000);
        QVERIFY(!mark(picture, "staleScreenOverlay")->isVisible());
    }

    // The display's right-click menu: the three entries it always had, a separator, then the
    // refresh rate, pause, full screen, the detached window, the spectrum, XY and the math
    // channel, the read-back, the SCPI server, the printout, the measurements, recording and the
    // opening of a recording, the frequency response and the references. The label's own actions
    // stay the three.
    void menuAddsItsEntriesAfterTheFileEntries()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QCOMPARE(label->actions().size(), 3);

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                label->mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(label, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
        QCOMPARE(texts, QStringList({"Copy Screen Image",    "Save Screen Image...",
                                     "Export Waveforms...",  "--",
                                     "Refresh Rate",         "Pause\tSpace",
                                     "Full Screen",          "Detach Display",
                                     "Spectrum...",          "XY...",
                                     "Math Channel",         "Read settings from instrument",
                                     "SCPI Server...",       "Print Screen...",
                                     "Measurements...",      "Record...",
                                     "Open Recording...",    "Frequency Response...",
                                     "Save as Reference...", "Load Reference...",
                                     "Show Reference A",     "Show Reference B"}));
        QVERIFY(menu->actions().at(4)->menu());
        QVERIFY(menu->actions().at(10)->menu()); // Math Channel
        menu->close();
    }

    // Clicked, the display takes the keyboard (and keeps its picture); Alt+1 ... Alt+6 open
    // the pages.
    void displayTakesTheFocusAndPageKeysOpenThePages()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QCOMPARE(label->focusPolicy(), Qt::ClickFocus);
        const QImage before = rgb(label->pixmap());
        QTest::mouseClick(label, Qt::LeftButton);
        QTRY_VERIFY(label->hasFocus());
        QCOMPARE(rgb(label->pixmap()), before);

        auto *toolBox = harness.widget<QToolBox>(QStringLiteral("toolBox"));
        for (int page : {5, 2, 6, 1, 4, 3}) {
            QTest::keyClick(&window, Qt::Key(Qt::Key_0 + page), Qt::AltModifier);
            QCOMPARE(toolBox->currentIndex(), page - 1);
        }
    }

    // The cursors switched on for the display are drawn over the full-screen and detached
    // pictures too, over exactly the picture, and go with the switch.
    void viewsDrawTheCursors()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *cursors = window.findChild<CursorModel *>();
        QVERIFY(cursors);
        window.findChild<QAction *>(QStringLiteral("actionFullScreen"))->setChecked(true);
        window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->setChecked(true);
        const QList<ScaledScreenView *> views = {
            window.findChild<ScaledScreenView *>(QStringLiteral("fullScreenDisplay")),
            window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"))};
        for (ScaledScreenView *view : views) {
            QVERIFY(view);
            auto *overlay = view->pictureWidget()->findChild<CursorOverlay *>();
            QVERIFY(overlay);
            QVERIFY(overlay->isHidden());
        }
        cursors->setTimeCursorsEnabled(true);
        for (ScaledScreenView *view : views) {
            auto *overlay = view->pictureWidget()->findChild<CursorOverlay *>();
            QTRY_VERIFY(overlay->isVisible());
            QCOMPARE(overlay->geometry(), view->pictureWidget()->rect());
        }
        cursors->setTimeCursorsEnabled(false);
        for (ScaledScreenView *view : views)
            QTRY_VERIFY(view->pictureWidget()->findChild<CursorOverlay *>()->isHidden());
        window.findChild<QAction *>(QStringLiteral("actionFullScreen"))->setChecked(false);
        window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->setChecked(false);
    }

    // Cursors switched on before a view first opens are drawn there from the start.
    void viewsOpenedLaterDrawTheCursorsAlreadyOn()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *cursors = window.findChild<CursorModel *>();
        QVERIFY(cursors);
        cursors->setTimeCursorsEnabled(true);
        cursors->setLevelCursorsEnabled(true);
        window.findChild<QAction *>(QStringLiteral("actionFullScreen"))->setChecked(true);
        window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->setChecked(true);
        for (const QString &name :
             {QStringLiteral("fullScreenDisplay"), QStringLiteral("detachedDisplay")}) {
            auto *view = window.findChild<ScaledScreenView *>(name);
            QVERIFY2(view, qPrintable(name));
            auto *overlay = view->pictureWidget()->findChild<CursorOverlay *>();
            QVERIFY2(overlay, qPrintable(name));
            QTRY_VERIFY2(overlay->isVisible(),
                         qPrintable(name + QStringLiteral(": the cursors already on are hidden")));
            QCOMPARE(overlay->geometry(), view->pictureWidget()->rect());
        }
        window.findChild<QAction *>(QStringLiteral("actionFullScreen"))->setChecked(false);
        window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->setChecked(false);
    }

    // The window alone keeps one picture: the label lets go of the last one, which is drawn
    // on again in place. With the detached display following, two pictures take turns, and
    // once it is closed, one again.
    void theWindowAloneDrawsOnOnePicture()
    {
        WindowHarness harness;
        showRefreshing(harness);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = harness.window();
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *feed = window.findChild<RefreshFeed *>();
        // The memory of the label's picture, over the next `count` pictures drawn.
        const auto buffersOfNext = [label](int count) {
            QList<const uchar *> buffers;
            qint64 shown = label->pixmap().cacheKey();
            for (int i = 0; i < count; ++i) {
                if (!QTest::qWaitFor([&] { return label->pixmap().cacheKey() != shown; }, 5000))
                    break;
                shown = label->pixmap().cacheKey();
                const uchar *buffer = label->pixmap().toImage().constBits();
                if (!buffers.contains(buffer))
                    buffers.append(buffer);
            }
            return buffers;
        };
        const QString drawnIn = QStringLiteral("4 refreshes drawn in %1 pictures, not %2");

        QList<const uchar *> buffers = buffersOfNext(4);
        QVERIFY2(buffers.size() == 1, qPrintable(drawnIn.arg(buffers.size()).arg(1)));

        entry(window, QStringLiteral("actionDetachDisplay"))->setChecked(true);
        auto *view = window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_COMPARE(view->picture().cacheKey(), label->pixmap().cacheKey());
        buffers = buffersOfNext(4);
        QVERIFY2(buffers.size() == 2, qPrintable(drawnIn.arg(buffers.size()).arg(2)));

        entry(window, QStringLiteral("actionDetachDisplay"))->setChecked(false);
        QTRY_VERIFY(!view->isVisible());
        buffersOfNext(1); // the hidden display keeps the picture it had: one more goes by
        buffers = buffersOfNext(4);
        QVERIFY2(buffers.size() == 1, qPrintable(drawnIn.arg(buffers.size()).arg(1)));
        const CycleSnapshot last = *feed->last();
        QVERIFY2(rgb(label->pixmap()) ==
                     rgb(drawScreenImage(last.header, last.hoffset, last.data1, last.data2)),
                 "the label does not show the last refresh");
    }

    // A picture nobody sees is not drawn: while the window is minimised, refreshes go on (the
    // instrument is asked) and the label keeps its picture; back on the screen, the label shows
    // the last refresh at once, drawn as always. A detached display that stays on the screen
    // keeps following meanwhile; a hidden one takes the picture only when it shows again.
    void minimisedWindowDrawsNothingUntilShown()
    {
        WindowHarness harness;
        showRefreshing(harness);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = harness.window();
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *feed = window.findChild<RefreshFeed *>();
        const auto refreshes = [&harness] {
            return harness.commands().count(QStringLiteral(":DATa:WAVe:SCReen:HEAD?"));
        };

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        // A refresh whose answers were on their way when it was minimised ends first.
        QTRY_VERIFY2_WITH_TIMEOUT(!window.findChild<RefreshScheduler *>()->isRefreshing(),
                                  "the refresh did not end", 5000);
        const qint64 minimised = label->pixmap().cacheKey();
        const int before = refreshes();
        QTRY_VERIFY_WITH_TIMEOUT(refreshes() >= before + 3, 5000);
        QVERIFY2(label->pixmap().cacheKey() == minimised,
                 "the label drew a picture while the window was minimised");

        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().cacheKey() != minimised, 3000);
        const CycleSnapshot last = *feed->last();
        QVERIFY2(rgb(label->pixmap()) ==
                     rgb(drawScreenImage(last.header, last.hoffset, last.data1, last.data2)),
                 "the label does not show the last refresh");

        // The detached display on the screen: the minimised window's picture goes on.
        entry(window, QStringLiteral("actionDetachDisplay"))->setChecked(true);
        auto *view = window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        const qint64 following = view->picture().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(view->picture().cacheKey() != following, 3000);
        QTRY_COMPARE(view->picture().cacheKey(), label->pixmap().cacheKey());

        // Hidden, the detached display takes no picture; shown again, it has the label's.
        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        entry(window, QStringLiteral("actionDetachDisplay"))->setChecked(false);
        QTRY_VERIFY(!view->isVisible());
        const qint64 hidden = view->picture().cacheKey();
        const int hiddenAt = refreshes();
        QTRY_VERIFY_WITH_TIMEOUT(refreshes() >= hiddenAt + 3, 5000);
        QCOMPARE(view->picture().cacheKey(), hidden);
        entry(window, QStringLiteral("actionDetachDisplay"))->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_COMPARE(view->picture().cacheKey(), label->pixmap().cacheKey());
    }
};

QTEST_MAIN(DisplayViewsTest)
#include "tst_displayviews.moc"
