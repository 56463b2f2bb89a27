// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The Measurements window on the screen: it fits the screen it opens on (a 1366 x 768 laptop
// as well as a 1920 x 1080 desktop) with every part of it reachable, and it opens beside the
// main window where the screen has room, else where it covers the least of the display.

#include "measurewindow/measurementswindow.h"
#include "view/windowplacement.h"
#include "windowharness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

MeasurementsWindow *openPanel(WindowHarness &harness)
{
    harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
    auto *panel = harness.window().findChild<MeasurementsWindow *>();
    // A window that never shows is no window to measure: the callers check for null.
    return panel && QTest::qWaitForWindowExposed(panel) ? panel : nullptr;
}

} // namespace

class MeasurementsFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Every part inside the window and the window inside the screen's available area; the
    // table's rows that do not fit scroll into view.
    void fitsTheScreenWithEveryPartReachable()
    {
        WindowHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        MeasurementsWindow *panel = openPanel(harness);
        QVERIFY2(panel, "the Measurements window was not shown");
        const QRect available = panel->screen()->availableGeometry();
        QVERIFY2(available.contains(panel->frameGeometry()),
                 qPrintable(describe(panel->frameGeometry()) + QStringLiteral(" on ") +
                            describe(available)));

        for (const char *name :
             {"measurementTable", "btnResetStatistics", "btnCopy", "btnRecord", "lblStatistics",
              "cbTrendQuantity", "cbTrendChannel", "trend", "chkTimeCursors", "chkLevelCursors",
              "cbCursorChannel", "lblCursorT1", "lblCursorDeltaV"}) {
            auto *part = panel->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(part, name);
            QVERIFY2(part->isVisible(), name);
            const QRect inWindow(part->mapTo(panel, QPoint(0, 0)), part->size());
            QVERIFY2(!part->size().isEmpty() && panel->rect().contains(inWindow),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(" at ") +
                                describe(inWindow) + QStringLiteral(" in ") +
                                describe(panel->rect())));
        }
        // The trend keeps room to be read.
        auto *trend = panel->findChild<QWidget *>(QStringLiteral("trend"));
        QVERIFY2(trend->height() >= 200, qPrintable(QString::number(trend->height())));

        // Each row of the table, the last one too, can be brought into view.
        auto *table = panel->findChild<QTableView *>(QStringLiteral("measurementTable"));
        QVERIFY(table->model());
        QVERIFY2(table->viewport()->height() >= 4 * table->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(table->viewport()->height())));
        const QModelIndex lastRow = table->model()->index(table->model()->rowCount() - 1, 0);
        table->scrollTo(lastRow);
        QVERIFY2(table->viewport()->rect().contains(table->visualRect(lastRow)),
                 qPrintable(describe(table->visualRect(lastRow)) + QStringLiteral(" in ") +
                            describe(table->viewport()->rect())));
    }

    // With room beside the main window, the panel opens there, off the display.
    void opensBesideTheMainWindowWhereThereIsRoom()
    {
        WindowHarness harness;
        const QRect available = harness.window().screen()->availableGeometry();
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        // A narrow main window at the screen's left leaves room on its right (on a 1366 x 768
        // screen the panel takes 1180 pixels of it).
        const int narrow = std::min(available.width() / 4, available.width() - 1220);
        harness.window().setMinimumSize(0, 0);
        harness.window().setGeometry(available.left(), available.top(), narrow,
                                     available.height() / 2);
        QTRY_COMPARE(harness.window().width(), narrow);
        MeasurementsWindow *panel = openPanel(harness);
        QVERIFY2(panel, "the Measurements window was not shown");
        const QRect main = harness.window().frameGeometry();
        const QRect frame = panel->frameGeometry();
        QVERIFY2(!frame.intersects(main),
                 qPrintable(describe(frame) + QStringLiteral(" over the main window ") +
                            describe(main)));
        QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
    }

    // The placement itself: a side with room, else the least of the display covered.
    void placement_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QPoint>("corner");

        const QRect full(0, 0, 1920, 1080);
        QTest::newRow("room on the right")
            << QRect(0, 0, 700, 600) << QSize(1180, 900) << full << true << QPoint(700, 0);
        QTest::newRow("room on the left only")
            << QRect(1200, 100, 700, 600) << QSize(1100, 900) << full << true << QPoint(100, 100);
        QTest::newRow("room below only")
            << QRect(0, 0, 1900, 300) << QSize(1180, 700) << full << true << QPoint(0, 300);
        QTest::newRow("slid up to stay on the screen")
            << QRect(0, 600, 700, 400) << QSize(1180, 900) << full << true << QPoint(700, 180);
        QTest::newRow("no room: a 1600 x 800 window on 1920 x 1080")
            << QRect(0, 0, 1600, 800) << QSize(1180, 900) << full << false << QPoint();
    }

    void placement()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(bool, beside);
        QFETCH(QPoint, corner);
        const std::optional<QPoint> placed = WindowPlacement::beside(main, size, available);
        QCOMPARE(placed.has_value(), beside);
        if (beside)
            QCOMPARE(*placed, corner);
    }

    void leastOverTheDisplay()
    {
        // The display on the left of a wide window: the panel goes to the screen's bottom
        // right corner, over a strip of the display's lower right only.
        const QRect display(10, 40, 960, 720);
        const QRect available(0, 0, 1920, 1080);
        const QPoint corner = WindowPlacement::leastOver(display, QSize(1180, 900), available);
        QCOMPARE(corner, QPoint(740, 180));
        const QRect covered = QRect(corner, QSize(1180, 900)).intersected(display);
        QCOMPARE(covered.size(), QSize(970 - 740, 760 - 180));
        // Larger than the screen: its top-left corner stays on it.
        QCOMPARE(WindowPlacement::leastOver(display, QSize(2000, 1200), available), QPoint(0, 0));
    }
};

QTEST_MAIN(MeasurementsFitTest)
#include "tst_measurementsfit.moc"
