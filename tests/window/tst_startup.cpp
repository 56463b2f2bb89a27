// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What the window does between its construction and its first refresh.

#include "windowharness.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QToolBox>

class StartupTest : public QObject
{
    Q_OBJECT

private:
    // "v0.1 - <build date> - <identity> - <web address>", the date in the compiler's form.
    static void verifyBanner(const QString &banner, const QString &identity)
    {
        static const QRegularExpression form(
            QStringLiteral("^v0\\.1 - ((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                           "[ 123]\\d \\d{4}) - (.*) - www\\.tormesk\\.com$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = form.match(banner);
        QVERIFY2(match.hasMatch(), qPrintable(banner));
        QCOMPARE(match.captured(3), identity);
    }

private slots:
    void identifiesTwiceThenWaitsForTheFirstTick()
    {
        WindowHarness harness(WindowHarness::Log::KeepStartup);
        QCOMPARE(harness.commands(), QStringList({"*IDN?", "*IDN?"}));

        // Nothing before the first tick: the log's times show how long after the identity the
        // first query came.
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() > 2, 3000);
        const QList<emu::LoggedCommand> log = harness.model().commandLog();
        QCOMPARE(log.at(2).command, QByteArray(":DATa:WAVe:SCReen:HEAD?"));
        const qint64 firstTickAfter = log.at(2).receivedMs - log.at(1).receivedMs;
        QVERIFY2(firstTickAfter >= 950, qPrintable(QString::number(firstTickAfter)));
    }

    void bannerShowsVersionBuildDateIdentityAndWebAddress()
    {
        DebugCapture debug;
        WindowHarness harness;
        const QString identity = QString::fromLatin1(harness.model().identity());
        QVERIFY(!identity.isEmpty());

        verifyBanner(harness.window().statusBar()->currentMessage(), identity);
        // The first answer goes to the debug output, quoted.
        QVERIFY(debug.messages().contains(QLatin1Char('"') + identity + QLatin1Char('"')));
    }

    // No identity is no empty field: the banner says it was not reported (the export's
    // identity stays empty).
    void silentInstrumentSaysItsIdentityIsNotReported()
    {
        DebugCapture debug;
        WindowHarness harness(WindowHarness::Log::KeepStartup,
                              [](emu::InstrumentModel &model) { model.setSilent(true); });

        verifyBanner(harness.window().statusBar()->currentMessage(),
                     QStringLiteral("identity not reported"));
        QVERIFY(!harness.window().statusBar()->currentMessage().contains(QStringLiteral(" -  - ")));
        QCOMPARE(debug.messages().value(0), QStringLiteral("\"\""));
        QCOMPARE(harness.commands(), QStringList({"*IDN?", "*IDN?"}));
    }

    void opensOnTheVerticalPageWithSixPagesInOrder()
    {
        WindowHarness harness;
        auto *toolBox = harness.widget<QToolBox>(QStringLiteral("toolBox"));
        QVERIFY(toolBox);
        QCOMPARE(toolBox->currentIndex(), 0);

        const QStringList titles = {"Vertical",  "Horizontal", "Trigger",
                                    "Generator", "MISC",       "SCPI"};
        const QStringList pages = {"page", "page_2", "page_3", "page_4", "page_6", "page_5"};
        QCOMPARE(toolBox->count(), titles.size());
        for (int i = 0; i < toolBox->count(); ++i) {
            QCOMPARE(toolBox->itemText(i), titles.at(i));
            QCOMPARE(toolBox->widget(i)->objectName(), pages.at(i));
        }
    }

    void frameHasItsSizesAndPolicies()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        QCOMPARE(window.windowTitle(), QStringLiteral("Larkvane"));
        QCOMPARE(window.size(), QSize(1600, 800));
        QCOMPARE(window.minimumSize(), QSize(1600, 640));
        QCOMPARE(window.maximumSize(), QSize(1600, 800));
        QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(window.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(!window.windowIcon().isNull());

        auto *scrollArea = harness.widget<QScrollArea>(QStringLiteral("scrollArea"));
        QVERIFY(scrollArea);
        QCOMPARE(scrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(scrollArea->widgetResizable());
        QCOMPARE(scrollArea->viewport()->cursor().shape(), Qt::PointingHandCursor);

        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QVERIFY(label);
        QCOMPARE(label->minimumSize(), QSize(920, 720));
        QCOMPARE(label->maximumSize(), QSize(960, 720));
        QVERIFY(label->hasScaledContents());
        QCOMPARE(label->pixmap().size(), QSize(960, 720));
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(QStringLiteral(":/img/back.png")).convertToFormat(QImage::Format_RGB32));

        QVERIFY(!window.menuWidget());
        QVERIFY(window.statusBar());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
