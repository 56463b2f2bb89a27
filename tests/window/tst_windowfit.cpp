// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The window on the screen it is shown on. ctest runs this twice: on a 1920 x 1080 screen,
// which holds the window (every size limit and size as the form gives them), and on a
// 1366 x 768 screen, which does not (the window fits the screen, the display is scaled down
// keeping 4:3, every control of every page can be reached).

#include "view/windowfit.h"
#include "windowharness.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolBox>

class WindowFitTest : public QObject
{
    Q_OBJECT

private:
    static bool screenHoldsTheWindow()
    {
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        return available.width() >= 1600 && available.height() >= 640;
    }

private slots:
    void limitsFollowTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1600, 640) << QSize(1600, 800);
        QTest::newRow("exactly the minimum")
            << QSize(1600, 640) << QSize(1600, 640) << QSize(1600, 800);
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1366, 640) << QSize(1366, 768);
        QTest::newRow("1600x600") << QSize(1600, 600) << QSize(1600, 600) << QSize(1600, 600);
        QTest::newRow("1024x600") << QSize(1024, 600) << QSize(1024, 600) << QSize(1024, 600);
    }

    void limitsFollowTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);
        const WindowFit::Limits limits =
            WindowFit::limitsFor(available, {QSize(1600, 640), QSize(1600, 800)});
        QCOMPARE(limits.minimum, minimum);
        QCOMPARE(limits.maximum, maximum);
    }

    void displaySizeKeepsFourToThree_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("display");
        QTest::newRow("more than the picture") << QSize(2000, 1000) << QSize(960, 720);
        QTest::newRow("height-bound") << QSize(900, 600) << QSize(800, 600);
        QTest::newRow("width-bound") << QSize(760, 700) << QSize(760, 570);
        QTest::newRow("none") << QSize(0, 400) << QSize(0, 0);
    }

    void displaySizeKeepsFourToThree()
    {
        QFETCH(QSize, room);
        QFETCH(QSize, display);
        QCOMPARE(WindowFit::displaySize(room.width(), room.height()), display);
    }

    void windowFitsTheScreen()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *scrollArea = harness.widget<QScrollArea>(QStringLiteral("scrollArea"));
        auto *fit = window.findChild<WindowFit *>();
        QVERIFY(fit);
        const QRect available = window.screen()->availableGeometry();

        if (screenHoldsTheWindow()) {
            QVERIFY(!fit->isFitted());
            QCOMPARE(window.size(), QSize(1600, 800));
            QCOMPARE(window.minimumSize(), QSize(1600, 640));
            QCOMPARE(window.maximumSize(), QSize(1600, 800));
            QCOMPARE(label->minimumSize(), QSize(920, 720));
            QCOMPARE(label->maximumSize(), QSize(960, 720));
            QCOMPARE(scrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            return;
        }

        QVERIFY(fit->isFitted());
        // The whole window, frame included, is on the screen.
        QTRY_VERIFY2(available.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2")
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        QVERIFY(window.width() <= available.width());
        QVERIFY(window.height() <= available.height());
        // Using the room there is.
        QVERIFY(window.frameGeometry().width() >= available.width() - 8);

        // The display scaled down, keeping 4:3, all of it in the window.
        QVERIFY(label->width() < 960);
        QVERIFY2(qAbs(label->width() * 3 - label->height() * 4) <= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(label->width()).arg(label->height())));
        QVERIFY(label->width() >= 600);
        QVERIFY(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())));
        // Its picture is the same 960 x 720 image, drawn smaller.
        QCOMPARE(label->pixmap().size(), QSize(960, 720));

        // Every control of every page can be brought into view and used.
        auto *toolBox = harness.widget<QToolBox>(QStringLiteral("toolBox"));
        for (int page = 0; page < toolBox->count(); ++page) {
            toolBox->setCurrentIndex(page);
            QWidget *widget = toolBox->widget(page);
            QTest::qWait(20);
            QList<QWidget *> controls;
            for (QWidget *child : widget->findChildren<QWidget *>()) {
                if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child) ||
                    qobject_cast<QAbstractSlider *>(child) ||
                    qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QLineEdit *>(child) ||
                    qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QLCDNumber *>(child))
                    controls << child;
            }
            QVERIFY(!controls.isEmpty());
            for (QWidget *control : controls) {
                if (control->parentWidget() != widget)
                    continue; // a part of another control (a spin box's line edit)
                // The page's own scroll area first, then the window's.
                for (QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
                    if (auto *area = qobject_cast<QScrollArea *>(p))
                        area->ensureWidgetVisible(control, 0, 0);
                }
                QTest::qWait(1);
                const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
                QVERIFY2(control->width() >= 16 && control->height() >= 8,
                         qPrintable(control->objectName()));
                QVERIFY2(window.rect().contains(inWindow.center()) &&
                             !control->visibleRegion().isEmpty(),
                         qPrintable(toolBox->itemText(page) + QStringLiteral(": ") +
                                    control->objectName()));
            }
        }
    }
};

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
