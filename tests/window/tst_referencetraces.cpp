// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// References over the display, in the real window against the emulated instrument: A saved
// from a refresh is drawn, after the live scale changes through CH1's APPLY, at the height the
// new scale gives its volts, on the display and on the detached display alike; and it is kept
// for the next run in the data folder.

#include "analysis/referencetraceoverlay.h"
#include "analysis/referencetraces.h"
#include "instrument/divisionscale.h"
#include "refresh/refreshfeed.h"
#include "screen/picturegeometry.h"
#include "screen/scaledscreenview.h"
#include "view/displaywindows.h"
#include "windowharness.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

namespace {

RefreshFeed *shownFeed(WindowHarness &harness)
{
    return harness.window().findChild<RefreshFeed *>(QStringLiteral("shownFeed"));
}

bool waitForRefreshes(WindowHarness &harness, int count)
{
    QSignalSpy refreshed(shownFeed(harness), &RefreshFeed::refreshed);
    return QTest::qWaitFor([&] { return refreshed.count() >= count; }, 4000 + 2500 * count);
}

ReferenceTraces *references(WindowHarness &harness)
{
    return harness.window().findChild<ReferenceTraces *>();
}

// How many of the columns checked show reference A's colour within two pixels of where the
// plot puts them, in a picture of `image`'s size; and the first column that does not.
int drawnWhereExpected(const QImage &image, const Analysis::ReferencePlot &plot, QString *why)
{
    const QColor colour = ReferenceTraceOverlay::colour(ReferenceTraces::A);
    const double sx = image.width() / double(ScreenPicture::kWidth);
    const double sy = image.height() / double(ScreenPicture::kHeight);
    int found = 0;
    for (int i = 20; i < 580; i += 29) {
        const std::optional<QPointF> &point = plot.points[std::size_t(i)];
        if (!point)
            continue;
        const int x = int(point->x() * sx);
        const int y = int(std::lround(point->y() * sy));
        bool here = false;
        for (int dx = -1; dx <= 1 && !here; ++dx)
            for (int dy = -2; dy <= 2 && !here; ++dy)
                here = image.pixelColor(x + dx, y + dy) == colour;
        if (here)
            ++found;
        else if (why && why->isEmpty())
            *why = QStringLiteral("column %1: nothing of A's colour near (%2, %3)")
                       .arg(i)
                       .arg(x)
                       .arg(y);
    }
    return found;
}

// The columns checked above that have a point, so that every one of them must be found.
int columnsWithPoints(const Analysis::ReferencePlot &plot)
{
    int count = 0;
    for (int i = 20; i < 580; i += 29)
        count += plot.points[std::size_t(i)].has_value();
    return count;
}

} // namespace

class ReferenceTracesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/references.json"));
    }

    // A from CH1 at 1 V/div; CH1 set to 2 V/div through its APPLY: A is drawn at half its
    // height, by the pixels of the display and of the detached display.
    void savedReferenceFollowsTheLiveScale()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        QCOMPARE(readVoltsPerDivision(shownFeed(harness)->last()->header.ch1Scale), 1.0);
        QString why;
        QVERIFY2(references(harness)->saveFromShown(ReferenceTraces::A, ReferenceTraces::Ch1, &why),
                 qPrintable(why));
        const Analysis::ReferenceTrace saved = *references(harness)->reference(ReferenceTraces::A);
        QCOMPARE(saved.voltsPerDivision, 1.0);

        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *overlay = label->findChild<ReferenceTraceOverlay *>();
        QVERIFY2(overlay, "no references over the display");
        QVERIFY(overlay->isVisible());
        QVERIFY2(
            overlay->caption(ReferenceTraces::A).startsWith(QLatin1String("REF A: CH1 1.00V ")),
            qPrintable(overlay->caption(ReferenceTraces::A)));

        // CH1 at 2 V per division, sent with CH1's APPLY.
        harness.widget<QComboBox>(QStringLiteral("cbCh1Scale"))->setCurrentIndex(7);
        harness.widget<QPushButton>(QStringLiteral("btnApplyVertCh1"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            readVoltsPerDivision(shownFeed(harness)->last()->header.ch1Scale) == 2.0, 8000);

        // Every point at half its height about the centre line, in picture pixels.
        const Analysis::ReferencePlot plot = overlay->plot(ReferenceTraces::A);
        QVERIFY2(!plot.clipped, "clipped at a larger scale");
        for (int i = 0; i < 600; i += 37) {
            const double expected = ScreenPicture::yOfDivisions(saved.volts[std::size_t(i)] / 2.0);
            QVERIFY2(
                plot.points[std::size_t(i)] &&
                    std::fabs(plot.points[std::size_t(i)]->y() - expected) < 1e-9,
                qPrintable(QStringLiteral("sample %1 at y %2, expected %3")
                               .arg(i)
                               .arg(plot.points[std::size_t(i)] ? plot.points[std::size_t(i)]->y()
                                                                : qQNaN())
                               .arg(expected)));
        }
        // And on the screen: A's colour where the converted points lie.
        const int expectedColumns = columnsWithPoints(plot);
        QVERIFY(expectedColumns > 10);
        why.clear();
        QVERIFY2(drawnWhereExpected(label->grab().toImage(), plot, &why) == expectedColumns,
                 qPrintable(why));
        // Where it was at its own scale it is no longer: the unconverted height shows nothing of
        // A where the two differ by more than a few pixels.
        const Analysis::ReferencePlot unconverted = Analysis::plotReference(saved, 0, 1.0);
        const QImage shown = label->grab().toImage();
        const double sy = shown.height() / double(ScreenPicture::kHeight);
        int stale = 0;
        int compared = 0;
        for (int i = 20; i < 580; i += 29) {
            if (!unconverted.points[std::size_t(i)] ||
                std::fabs(unconverted.points[std::size_t(i)]->y() -
                          plot.points[std::size_t(i)]->y()) *
                        sy <
                    8)
                continue;
            ++compared;
            const QPointF at = *unconverted.points[std::size_t(i)];
            stale += shown.pixelColor(int(at.x() * shown.width() / double(ScreenPicture::kWidth)),
                                      int(std::lround(at.y() * sy))) ==
                     ReferenceTraceOverlay::colour(ReferenceTraces::A);
        }
        QVERIFY2(compared > 3, "the sine is too flat to tell the heights apart");
        QVERIFY2(stale == 0,
                 qPrintable(QStringLiteral("%1 points still at the old height").arg(stale)));

        // The detached display draws it over its own picture too.
        harness.widget<QAction>(QStringLiteral("actionDetachDisplay"))->setChecked(true);
        auto *views = window.findChild<DisplayWindows *>();
        ScaledScreenView *view = views->detachedView();
        QVERIFY2(view, "the display did not detach");
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *detached = view->pictureWidget()->findChild<ReferenceTraceOverlay *>();
        QVERIFY2(detached, "no references over the detached display");
        QTRY_VERIFY(detached->isVisible());
        QCOMPARE(detached->geometry(), view->pictureWidget()->rect());
        QCOMPARE(detached->caption(ReferenceTraces::A), overlay->caption(ReferenceTraces::A));
        why.clear();
        QTRY_VERIFY2(drawnWhereExpected(view->pictureWidget()->grab().toImage(),
                                        detached->plot(ReferenceTraces::A), &why) ==
                         columnsWithPoints(detached->plot(ReferenceTraces::A)),
                     qPrintable(why));

        // Hidden, it is drawn nowhere.
        harness.widget<QAction>(QStringLiteral("actionShowReferenceA"))->setChecked(false);
        QVERIFY(!overlay->isVisible());
        QVERIFY(!detached->isVisible());
        harness.widget<QAction>(QStringLiteral("actionDetachDisplay"))->setChecked(false);
    }

    // What was saved is there in the next run, hidden or shown as it was left.
    void referencesAreKeptBetweenRuns()
    {
        Analysis::ReferenceTrace saved;
        {
            WindowHarness harness;
            QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
            QString why;
            QVERIFY2(
                references(harness)->saveFromShown(ReferenceTraces::B, ReferenceTraces::Ch1, &why),
                qPrintable(why));
            saved = *references(harness)->reference(ReferenceTraces::B);
            harness.widget<QAction>(QStringLiteral("actionShowReferenceB"))->setChecked(false);
        }
        WindowHarness harness;
        const std::optional<Analysis::ReferenceTrace> &kept =
            references(harness)->reference(ReferenceTraces::B);
        QVERIFY2(kept, "reference B was not kept");
        QVERIFY2(kept->volts == saved.volts, "its samples changed");
        QCOMPARE(kept->takenAt, saved.takenAt);
        QVERIFY2(!references(harness)->reference(ReferenceTraces::A), "A came from nowhere");
        QVERIFY(!harness.widget<QAction>(QStringLiteral("actionShowReferenceB"))->isChecked());
    }
};

QTEST_MAIN(ReferenceTracesTest)
#include "tst_referencetraces.moc"
