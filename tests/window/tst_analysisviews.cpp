// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The math channel over the display and the XY window, in the real window against the
// emulated instrument: the math trace drawn where its volts lie at its own scale and never
// into the picture, its reasons when a source is off; XY's openers, its persistence, its
// mark while paused or not live, and its persistence kept between runs.

#include "analysis/analysistools.h"
#include "analysis/mathchannelsetting.h"
#include "analysis/mathtraceoverlay.h"
#include "analysis/xyplot.h"
#include "analysis/xywindow.h"
#include "files/waveformcsv.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "screen/picturegeometry.h"
#include "screen/scaledscreenview.h"
#include "screen/screenimage.h"
#include "view/displaywindows.h"
#include "windowharness.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cmath>

namespace {

RefreshFeed *feed(WindowHarness &harness)
{
    return harness.window().findChild<RefreshFeed *>();
}

bool waitForRefreshes(WindowHarness &harness, int count)
{
    QSignalSpy refreshed(feed(harness), &RefreshFeed::refreshed);
    return QTest::qWaitFor([&] { return refreshed.count() >= count; }, 4000 + 2500 * count);
}

AnalysisTools *tools(WindowHarness &harness)
{
    return harness.window().findChild<AnalysisTools *>();
}

MathTraceOverlay *mathOverlay(WindowHarness &harness)
{
    return harness.window().findChild<MathTraceOverlay *>(QStringLiteral("mathTraceOverlay"));
}

} // namespace

class AnalysisViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(QSettings().fileName()); }

    // CH1 - CH2 (the generator's sine less the calibrator's square) lies where its volts put
    // it at CH1's scale; the label's picture stays the instrument's.
    void mathTraceIsDrawnOverThePicture()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MathTraceOverlay *overlay = mathOverlay(harness);
        QVERIFY2(overlay, "no math trace over the display");
        QVERIFY2(!overlay->isVisible(), "shown while the math channel is off");

        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::Difference);
        QVERIFY2(waitForRefreshes(harness, 2), "no refresh came");
        QTRY_VERIFY(overlay->isVisible());
        QVERIFY2(overlay->trace().valid(), qPrintable(overlay->caption()));
        QCOMPARE(overlay->caption(), QStringLiteral("CH1\u2212CH2 1.000 V/div"));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QCOMPARE(overlay->geometry(), label->rect());

        // Sample by sample: (CH1 - CH2) volts / (1 V/div) divisions above the centre line.
        const CycleSnapshot last = *feed(harness)->last();
        const double sy = label->height() / double(ScreenPicture::kHeight);
        for (int i = 0; i < 600; i += 37) {
            const int ch1 = qint8(last.data1[4 + i]);
            const int ch2 = qint8(last.data2[4 + i]);
            const double expected = ScreenPicture::yOfDivisions((ch1 - ch2) / 25.0) * sy;
            QVERIFY2(std::fabs(overlay->pointOf(i).y() - expected) < 1e-6,
                     qPrintable(QStringLiteral("sample %1 at y %2, expected %3")
                                    .arg(i)
                                    .arg(overlay->pointOf(i).y())
                                    .arg(expected)));
        }
        // The picture is the one the instrument's answers draw, without the math trace.
        const QImage picture = label->pixmap().toImage();
        const QImage drawn =
            drawScreenImage(last.header, last.hoffset, last.data1, last.data2).toImage();
        QCOMPARE(picture.size(), drawn.size());
        QVERIFY2(picture == drawn, "the math trace went into the picture");

        // A source that is off turns the math channel off, and says so.
        harness.model().setFromFrontPanel(":CH2:DISPlay OFF");
        QTRY_VERIFY_WITH_TIMEOUT(feed(harness)->last()->header.ch2Disp == QLatin1String("OFF"),
                                 6000);
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        QCOMPARE(overlay->caption(), QStringLiteral("Math off: CH2: channel off"));
        // A negation of CH1 alone needs no CH2.
        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::NegateCh1);
        QTRY_VERIFY(overlay->trace().valid());

        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::Off);
        QVERIFY(!overlay->isVisible());
    }

    // The full-screen and the detached displays draw the math channel over their picture as
    // the label does, and their picture stays the label's.
    void mathTraceOnTheOtherDisplays_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("detached") << "actionDetachDisplay";
        QTest::newRow("full screen") << "actionFullScreen";
    }
    void mathTraceOnTheOtherDisplays()
    {
        QFETCH(QString, action);
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::Difference);
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        harness.widget<QAction>(action)->setChecked(true);
        auto *views = window.findChild<DisplayWindows *>();
        QVERIFY(views);
        ScaledScreenView *view = action == QLatin1String("actionFullScreen")
                                     ? views->fullScreenView()
                                     : views->detachedView();
        QVERIFY2(view, "the display did not open");
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *overlay = view->pictureWidget()->findChild<MathTraceOverlay *>();
        QVERIFY2(overlay, "no math trace over the display");
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        QTRY_VERIFY(overlay->isVisible());
        QVERIFY2(overlay->trace().valid(), qPrintable(overlay->caption()));
        QCOMPARE(overlay->caption(), mathOverlay(harness)->caption());
        QCOMPARE(overlay->geometry(), view->pictureWidget()->rect());
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QTRY_VERIFY2(view->picture().cacheKey() == label->pixmap().cacheKey() ||
                         view->picture().toImage() == label->pixmap().toImage(),
                     "the view's picture is not the label's");

        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::Off);
        QVERIFY(!overlay->isVisible());
        harness.widget<QAction>(action)->setChecked(false);
    }

    // Ctrl+Shift+X opens XY, built on first open; the last N refreshes are drawn; a pause and
    // a lost link mark it.
    void xyWindow()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(!window.findChild<XyWindow *>(), "built before it was opened");
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        auto *xy = window.findChild<XyWindow *>(QStringLiteral("xyWindow"));
        QVERIFY2(xy, "Ctrl+Shift+X built no XY window");
        QTRY_VERIFY(xy->isVisible());
        QCOMPARE(xy->windowTitle(), QStringLiteral("XY"));
        QCOMPARE(xy->windowType(), Qt::Tool);
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("actionXy"))->text(),
                 QStringLiteral("XY..."));

        auto *persistence = xy->findChild<QSpinBox *>(QStringLiteral("sbPersistence"));
        QCOMPARE(persistence->minimum(), 1);
        QCOMPARE(persistence->maximum(), 32);
        persistence->setValue(3);
        QVERIFY2(waitForRefreshes(harness, 4), "no refresh came");
        QCOMPARE(xy->plot()->refreshesShown(), 3);
        QVERIFY(xy->plot()->mark().isEmpty());

        auto *scheduler = window.findChild<RefreshScheduler *>();
        scheduler->setPaused(true);
        QCOMPARE(xy->plot()->mark(), QStringLiteral("Paused"));
        scheduler->setPaused(false);
        QVERIFY(xy->plot()->mark().isEmpty());

        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!xy->plot()->mark().isEmpty(), 5000);
        QVERIFY2(xy->plot()->mark().startsWith(QLatin1String("Disconnected")),
                 qPrintable(xy->plot()->mark()));
        harness.instrument().plug();
        QTRY_VERIFY_WITH_TIMEOUT(xy->plot()->mark().isEmpty(), 10000);
    }

    // The waveform export gains a math column only while the math channel is on; otherwise
    // it is byte for byte the export without it.
    void exportHasAMathColumnOnlyWhileOn()
    {
        WindowHarness harness;
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        const CycleSnapshot last = *feed(harness)->last();
        const QDateTime when = QDateTime::currentDateTime();
        const QByteArray plain = waveformCsv(last, last.identity, when);
        QVERIFY(tools(harness)->csvColumns(last).empty());
        QCOMPARE(waveformCsv(last, last.identity, when, tools(harness)->csvColumns(last)), plain);

        tools(harness)->mathChannel()->setOperation(Analysis::MathOperation::Product);
        const QByteArray withMath =
            waveformCsv(last, last.identity, when, tools(harness)->csvColumns(last));
        const QStringList lines = QString::fromUtf8(withMath).split(QLatin1Char('\n'));
        const int heading = int(lines.indexOf(
            QStringLiteral("index,time_div,time_s,ch1_raw,ch1_div,ch1_V,ch2_raw,ch2_div,ch2_V,"
                           "math_V2")));
        QVERIFY2(heading > 0, withMath.left(3000).constData());
        QVERIFY2(lines.at(heading - 1).startsWith(QStringLiteral("# math_V2: CH1\u00d7CH2 in V^2")),
                 qPrintable(lines.at(heading - 1)));
        for (int row = heading + 1; row < heading + 601; row += 53) {
            const QStringList cells = lines.at(row).split(QLatin1Char(','));
            QCOMPARE(cells.size(), 10);
            QVERIFY2(std::fabs(cells.at(9).toDouble() -
                               cells.at(5).toDouble() * cells.at(8).toDouble()) < 1e-9,
                     qPrintable(lines.at(row)));
        }
    }

    void xyPersistenceIsKept()
    {
        {
            WindowHarness harness;
            tools(harness)->openXy();
            auto *spin =
                tools(harness)->xyWindow()->findChild<QSpinBox *>(QStringLiteral("sbPersistence"));
            QCOMPARE(spin->value(), 1);
            spin->setValue(17);
        }
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        tools(harness)->openXy();
        QCOMPARE(tools(harness)->xyWindow()->plot()->persistence(), 17);
    }
};

QTEST_MAIN(AnalysisViewsTest)
#include "tst_analysisviews.moc"
