// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The SCPI console and the screenshot button.

#include "refresh/refreshscheduler.h"
#include "windowharness.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Drives the window's command line, answer area and screenshot button against an emulated
// instrument, then checks both sides: what the window shows or copies, and which commands the
// instrument logged. Each test builds its own harness, so window and instrument start afresh, but
// the clipboard belongs to the whole application and outlives a test. The window goes on
// refreshing by itself and its queries land in the same command log, so tests that expect an empty
// log look before the first refresh.
class ConsoleTest : public QObject
{
    Q_OBJECT

private:
    // Returns what the answer area holds once the link is idle. On a time-out it returns a marker
    // text instead, so the caller's comparison fails with a readable reason.
    static QString sendFromConsole(WindowHarness &harness, const QString &typed,
                                   const QString &userText = QString())
    {
        harness.widget<QLineEdit>(QStringLiteral("leSCPI"))->setText(typed);
        auto *answer = harness.widget<QPlainTextEdit>(QStringLiteral("tbSCPI"));
        // Filled before the click, so a send that leaves the area untouched can be told from one
        // that clears it.
        answer->setPlainText(userText);
        harness.widget<QPushButton>(QStringLiteral("btnSend"))->click();
        // The answer comes back from the link's thread; the window goes on meanwhile.
        if (!harness.waitForLinkIdle())
            return QStringLiteral("<no answer in time>");
        return answer->toPlainText();
    }

    // Images of different formats compare unequal in Qt, so both sides of each comparison are
    // brought to RGB32.
    static QImage clipboardImage()
    {
        return QApplication::clipboard()
            ->image(QClipboard::Clipboard)
            .convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void sendShowsTheAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a query") << ":CH1:SCALe?" << QByteArray("2.00V") << "2.00V";
        QTest::newRow("typed exactly, blanks and case kept")
            << "  *idn? " << QByteArray("identity") << "identity";
        QTest::newRow("empty line") << "" << QByteArray("answer to nothing") << "answer to nothing";
        QTest::newRow("acknowledged setting clears the area")
            << ":CH1:DISPlay ON" << QByteArray() << "";
    }

    void sendShowsTheAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        WindowHarness harness;
        harness.model().scriptReply(typed.toLatin1(), emu::Reply::answer(reply));
        QCOMPARE(sendFromConsole(harness, typed, QStringLiteral("the user's own notes")), shown);
        // For the empty line this is a list holding one empty string, not an empty list: the
        // command must really have gone out.
        QCOMPARE(harness.sentCommands(), QStringList{typed});
        // The line keeps its text, so the same command can go again.
        QCOMPARE(harness.widget<QLineEdit>(QStringLiteral("leSCPI"))->text(), typed);
    }

    void realQueryIsAnsweredByTheInstrument()
    {
        WindowHarness harness;
        QCOMPARE(sendFromConsole(harness, QStringLiteral("*IDN?")),
                 QString::fromLocal8Bit(harness.model().identity()));
    }

    void commandWithoutAnswerClearsTheAreaAfterTheTimeOut()
    {
        WindowHarness harness;
        QCOMPARE(sendFromConsole(harness, QStringLiteral(":NO:SUCH:COMMand"),
                                 QStringLiteral("old text")),
                 QString());
    }

    void returnInTheCommandLineSendsNothing()
    {
        WindowHarness harness;
        auto *line = harness.widget<QLineEdit>(QStringLiteral("leSCPI"));
        line->setText(QStringLiteral("*IDN?"));
        harness.window().show();
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Return);
        QTest::keyClick(line, Qt::Key_Enter);
        // Refresh queries would show up here too, so nothing before this may wait long enough for
        // a refresh to start.
        QCOMPARE(harness.commands(), QStringList());
    }

    void screenshotBeforeTheFirstRefreshIsTheBackground()
    {
        WindowHarness harness;
        // Otherwise an image left by an earlier test could pass for this one's.
        QApplication::clipboard()->clear();
        harness.widget<QPushButton>(QStringLiteral("btnScreenShot"))->click();

        const QImage copied = clipboardImage();
        QCOMPARE(copied.size(), QSize(960, 720));
        QCOMPARE(copied,
                 QImage(QStringLiteral(":/img/back.png")).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(harness.commands(), QStringList());
    }

    void screenshotAfterAFailedCycleIsTheLastGoodImage()
    {
        WindowHarness harness;
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        const qint64 initial = label->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().cacheKey() != initial, 4000);
        const QImage lastGood = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);

        // Spoils only the last of a refresh's four queries, so the cycle fails after the earlier
        // ones were answered.
        harness.model().scriptReply(":DATA:WAVE:SCREen:CH2?",
                                    emu::Reply::answer(QByteArray(603, '\0')));
        harness.clearCommands();
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 4, 4000);
        // The fourth command is logged before the window has dealt with its answer, so the cycle's
        // end is awaited separately.
        QTRY_VERIFY2_WITH_TIMEOUT(!harness.window().findChild<RefreshScheduler *>()->isRefreshing(),
                                  "the refresh did not end", 5000);

        harness.widget<QPushButton>(QStringLiteral("btnScreenShot"))->click();
        const QImage copied = clipboardImage();
        QCOMPARE(copied.size(), QSize(960, 720));
        QCOMPARE(copied, lastGood);
        // Without this, a label still showing the start picture would satisfy the comparison
        // above.
        QVERIFY(copied !=
                QImage(QStringLiteral(":/img/back.png")).convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(ConsoleTest)
#include "tst_console.moc"
