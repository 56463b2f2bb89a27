// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The SCPI socket server beside the live panel: off unless asked for, its status-bar sign,
// settings sent by a network client followed by the pages (and read back when the screen
// header does not report them), the server kept on from the last run (on loopback), and the
// dialog that starts and stops it.

#include "remote/scpiserver.h"
#include "remote/scpiservercontrol.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kDeadlineMs = 10000;

ScpiServer *serverOf(WindowHarness &harness)
{
    auto *control = harness.window().findChild<ScpiServerControl *>();
    return control ? control->server() : nullptr;
}

QLabel *indicatorOf(WindowHarness &harness)
{
    return harness.widget<QLabel>(QStringLiteral("scpiServerIndicator"));
}

// A client connected to the server, waiting with a deadline.
std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(kDeadlineMs))
        return nullptr;
    return socket;
}

void refreshQuickly(WindowHarness &harness)
{
    harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(3);
}

// A port nobody listens on just now.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

class ScpiServerTest : public QObject
{
    Q_OBJECT

private slots:
    // Off by default: nothing listens, the sign is hidden, the link drains as before.
    void offByDefault()
    {
        WindowHarness harness;
        ScpiServer *server = serverOf(harness);
        QVERIFY2(server, "no SCPI server unit in the window");
        QVERIFY2(!server->isListening(), "the server listens without being asked");
        QVERIFY2(indicatorOf(harness), "no scpiServerIndicator in the status bar");
        QVERIFY2(indicatorOf(harness)->isHidden(), "the sign shows while the server is off");
        QVERIFY2(harness.window().findChild<InstrumentLink *>()->drainsAfterTimeout() == false,
                 "the link drains after any time-out with the server off");
    }

    // The sign names the address, the port and the clients; gone when the server stops.
    void indicatorCountsClients()
    {
        WindowHarness harness;
        harness.window().show();
        ScpiServer *server = serverOf(harness);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        QLabel *indicator = indicatorOf(harness);
        const QString place = QStringLiteral("SCPI 127.0.0.1:%1 - ").arg(server->port());
        QTRY_VERIFY2(indicator->isVisible(), "the sign is hidden while the server listens");
        QCOMPARE(indicator->text(), place + QStringLiteral("0 clients"));
        auto first = connectTo(server->port());
        auto second = connectTo(server->port());
        QVERIFY2(first && second, "cannot connect to the server");
        QTRY_COMPARE(indicator->text(), place + QStringLiteral("2 clients"));
        first->disconnectFromHost();
        QTRY_COMPARE(indicator->text(), place + QStringLiteral("1 client"));
        server->close();
        QTRY_VERIFY2(indicator->isHidden(), "the sign stays after the server stopped");
    }

    // A time base from a client reaches the instrument exactly and shows on the Horizontal
    // page after the next refresh; a probe the header does not report is read back.
    void settingsFromTheNetworkShowOnThePages()
    {
        WindowHarness harness;
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        ScpiServer *server = serverOf(harness);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        auto client = connectTo(server->port());
        QVERIFY2(client, "cannot connect to the server");
        QCOMPARE(harness.widget<QComboBox>("cbCH1Probe")->currentText(), QStringLiteral("1X"));
        harness.clearCommands();

        client->write(":HORIzontal:SCALe 2.0ms\r\n:ch1:prob 10X\n*IDN?\n");
        // The server runs on this thread's event loop: wait by letting it run.
        QTRY_VERIFY2_WITH_TIMEOUT(client->canReadLine(), "no answer for the client", kDeadlineMs);
        QVERIFY2(client->readLine().startsWith("Tormesk,"), "the client's answer is no identity");
        QTRY_VERIFY2_WITH_TIMEOUT(harness.commands().contains(":HORIzontal:SCALe 2.0ms"),
                                  qPrintable(harness.commands().join('\n')), kDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(harness.widget<QComboBox>("cbHorScale")->currentText(),
                                  QStringLiteral("2.0ms"), kDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(harness.widget<QComboBox>("cbCH1Probe")->currentText(),
                                  QStringLiteral("10X"), kDeadlineMs);
        const QStringList log = harness.commands();
        QVERIFY2(log.indexOf(":CH1:PROBe?") > log.indexOf(":ch1:prob 10X"),
                 qPrintable(log.join('\n')));
    }

    // An answer that comes after its read gave up never reaches another client: while the
    // server is on, the next job first reads and drops what the instrument still has to say.
    void aLateAnswerNeverReachesAnotherClient()
    {
        WindowHarness harness;
        refreshQuickly(harness);
        QVERIFY2(harness.waitForReadBack(), "the read-back did not end");
        // The refresh paused, the link belongs to the two clients.
        harness.widget<QPushButton>(QStringLiteral("btnPause"))->click();
        QVERIFY2(harness.waitForLinkIdle(), "the link did not become idle");
        ScpiServer *server = serverOf(harness);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));

        // Just after the read's time-out: the answer is waiting when the next command goes. On
        // a loaded machine the read may start so late that the answer still reaches it in
        // time; that attempt shows nothing about late answers and is made again.
        constexpr int kAttempts = 5;
        int late = 0;
        for (int attempt = 0; attempt < kAttempts && late == 0; ++attempt) {
            auto first = connectTo(server->port());
            auto second = connectTo(server->port());
            QVERIFY2(first && second, "cannot connect to the server");
            harness.clearCommands();
            harness.model().delayNextAnswers(1, std::chrono::milliseconds(530));
            first->write(":FUNC?\n");
            QTRY_VERIFY2_WITH_TIMEOUT(harness.commands().contains(":FUNC?"),
                                      "the first client's query did not reach the instrument",
                                      kDeadlineMs);
            second->write("*IDN?\n");
            QTRY_VERIFY2_WITH_TIMEOUT(first->canReadLine(), "no line for the first client",
                                      kDeadlineMs);
            const QByteArray firstLine = first->readLine();
            QVERIFY2(firstLine == "\n" || firstLine == "SINE\n",
                     qPrintable("the first client got " + QString::fromLatin1(firstLine)));
            if (firstLine == "\n")
                ++late;
            QTRY_VERIFY2_WITH_TIMEOUT(second->canReadLine(), "no line for the second client",
                                      kDeadlineMs);
            const QByteArray answer = second->readLine();
            QVERIFY2(answer.startsWith("Tormesk,"),
                     qPrintable("the second client got " + QString::fromLatin1(answer)));
            QVERIFY2(harness.waitForLinkIdle(), "the link did not become idle");
        }
        QVERIFY2(late > 0, qPrintable(QStringLiteral("in %1 attempts the answer was never late "
                                                     "for its read")
                                          .arg(kAttempts)));
    }

    // Kept on from the last run: the server starts on loopback at the kept port.
    void keptOnStartsOnLoopback()
    {
        QFile::remove(QSettings().fileName());
        const quint16 port = freePort();
        {
            QSettings settings;
            settings.setValue(QStringLiteral("scpiServer/on"), true);
            settings.setValue(QStringLiteral("scpiServer/port"), port);
        }
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        ScpiServer *server = serverOf(harness);
        QVERIFY2(server->isListening(), "a server kept on did not start");
        QCOMPARE(server->port(), port);
        QCOMPARE(server->address(), QHostAddress(QHostAddress::LocalHost));
        QVERIFY2(harness.window().findChild<InstrumentLink *>()->drainsAfterTimeout(),
                 "the link does not drain after a time-out while the server is on");
        QFile::remove(QSettings().fileName());
    }

    // The dialog starts the server on the port typed, keeps the port and the on/off choice,
    // and stops it.
    void dialogStartsAndStops()
    {
        QFile::remove(QSettings().fileName());
        const quint16 port = freePort();
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        ScpiServer *server = serverOf(harness);
        bool started = false;
        bool stopped = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QSpinBox *>("sbPort")->setValue(port);
            dialog->findChild<QPushButton *>("btnStart")->click();
            started = server->isListening() && server->port() == port;
            dialog->findChild<QPushButton *>("btnStop")->click();
            stopped = !server->isListening();
            dialog->findChild<QPushButton *>("btnStart")->click();
            dialog->reject();
        });
        auto *action = harness.widget<QAction>(QStringLiteral("actionScpiServer"));
        QVERIFY2(action, "no actionScpiServer");
        action->trigger();
        QVERIFY2(started, "the dialog's Start did not start the server on the port typed");
        QVERIFY2(stopped, "the dialog's Stop did not stop the server");
        QVERIFY2(server->isListening(), "started again, the server does not listen");
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("scpiServer/port")).toInt(), int(port));
        QCOMPARE(settings.value(QStringLiteral("scpiServer/on")).toBool(), true);
        server->close();
        QFile::remove(QSettings().fileName());
    }
};

QTEST_MAIN(ScpiServerTest)
#include "tst_scpiserver.moc"
