// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The instrument's cable pulled and pushed back while the window runs: the window notices,
// says so, keeps its last picture unmarked underneath, and reconnects by itself.

#include "link/connectionwatcher.h"
#include "refresh/refreshscheduler.h"
#include "windowharness.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <malloc.h>

using namespace std::chrono_literals;

// Live heap bytes: the sanitizer's count when it runs, glibc's otherwise.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

class ConnectionTest : public QObject
{
    Q_OBJECT

private:
    static QLabel *indicator(WindowHarness &harness)
    {
        return harness.widget<QLabel>(QStringLiteral("connectionIndicator"));
    }
    static QWidget *overlay(WindowHarness &harness)
    {
        return harness.widget<QWidget>(QStringLiteral("staleScreenOverlay"));
    }
    static QLabel *screen(WindowHarness &harness)
    {
        return harness.widget<QLabel>(QStringLiteral("label"));
    }
    static ConnectionWatcher *watcher(WindowHarness &harness)
    {
        return harness.window().findChild<ConnectionWatcher *>();
    }
    static bool showsDisconnected(WindowHarness &harness)
    {
        return !indicator(harness)->isHidden() && !overlay(harness)->isHidden();
    }
    static bool showsConnected(WindowHarness &harness)
    {
        return indicator(harness)->isHidden() && overlay(harness)->isHidden() &&
               watcher(harness)->isConnected();
    }
    static qint64 pictureKey(WindowHarness &harness)
    {
        return screen(harness)->pixmap().cacheKey();
    }

    // A window past its first live picture.
    static void waitForLivePicture(WindowHarness &harness)
    {
        const qint64 before = pictureKey(harness);
        QTRY_VERIFY_WITH_TIMEOUT(pictureKey(harness) != before, 4000);
    }

    static void unplugAndWait(WindowHarness &harness)
    {
        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(showsDisconnected(harness), 1000);
    }

    static void plugAndWait(WindowHarness &harness)
    {
        harness.instrument().plug();
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(harness), 2000);
    }

    static QString banner(WindowHarness &harness)
    {
        return harness.window().statusBar()->currentMessage();
    }

    // umockdev's preload connects to a node's ioctl socket on every open, a failed one too,
    // and never closes that connection: libusb opening a node that has just vanished (its
    // device list not yet updated) leaves such a pair behind. These sockets are umockdev's
    // (a leaked handle of the program would still show as its node's descriptor).
    static bool isUmockdevIoctlSocket(int fd)
    {
        for (const auto name : {&::getsockname, &::getpeername}) {
            sockaddr_un address{};
            socklen_t length = sizeof address;
            if (name(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0 &&
                address.sun_family == AF_UNIX && QByteArray(address.sun_path).contains("/ioctl/"))
                return true;
        }
        return false;
    }

    // The process's open descriptors, less umockdev's sockets.
    static int openFileDescriptors()
    {
        DIR *dir = opendir("/proc/self/fd");
        if (!dir)
            return -1;
        const int own = dirfd(dir);
        int count = 0;
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const int fd = std::atoi(entry->d_name);
            count += fd != own && !isUmockdevIoctlSocket(fd);
        }
        closedir(dir);
        return count;
    }

    // What each open descriptor refers to ("socket:[123]", "/dev/bus/usb/001/002", ...), for
    // a failure to name the ones left over.
    static QStringList openDescriptorTargets()
    {
        QStringList targets;
        // A Unix socket's path, if it has one, from the kernel's table by its inode.
        QHash<QString, QString> socketPaths;
        QFile unixSockets(QStringLiteral("/proc/net/unix"));
        if (unixSockets.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : unixSockets.readAll().split('\n')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                if (fields.size() >= 8)
                    socketPaths.insert(QString::fromLatin1(fields.at(6)),
                                       QString::fromLocal8Bit(fields.at(7)));
            }
        }
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &name : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
            QString target = QFile::symLinkTarget(fds.filePath(name));
            static const QRegularExpression socketInode(QStringLiteral("socket:\\[(\\d+)\\]"));
            const QRegularExpressionMatch socket = socketInode.match(target);
            if (socket.hasMatch() && socketPaths.contains(socket.captured(1)))
                target += QLatin1Char(' ') + socketPaths.value(socket.captured(1));
            targets << name + QLatin1Char('=') + target;
        }
        return targets;
    }

    static qint64 liveHeapBytes()
    {
        if (__sanitizer_get_current_allocated_bytes)
            return qint64(__sanitizer_get_current_allocated_bytes());
        const struct mallinfo2 info = mallinfo2();
        return qint64(info.uordblks + info.hblkhd);
    }

    // A replug with pauses around it, after which the same descriptors are open each time:
    // the emulated instrument lets go of an old connection's node (its FIFO and sockets) at
    // the next plug once it has seen the window close it, which takes a moment.
    static void steadyReplug(WindowHarness &harness)
    {
        QTest::qWait(200);
        unplugAndWait(harness);
        QTest::qWait(200);
        plugAndWait(harness);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void connectedWindowShowsNoIndicatorAndNoOverlay()
    {
        WindowHarness harness;
        QVERIFY(indicator(harness));
        QVERIFY(overlay(harness));
        QVERIFY(watcher(harness)->usesHotplugEvents());
        QVERIFY(showsConnected(harness));
        // Beside the banner, not instead of it.
        QCOMPARE(indicator(harness)->parentWidget(), harness.window().statusBar());
        QVERIFY(!banner(harness).isEmpty());
    }

    void unplugShowsTheIndicatorWithinOneRefreshAndMarksThePictureStale()
    {
        WindowHarness harness;
        harness.window().show();
        waitForLivePicture(harness);
        const qint64 lastGoodPicture = pictureKey(harness);
        const QString bannerBefore = banner(harness);

        DebugCapture debug;
        QElapsedTimer clock;
        clock.start();
        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(showsDisconnected(harness), 1000);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(indicator(harness)->text(), QStringLiteral("Disconnected"));

        // The overlay covers the whole screen, lets the mouse through, and shows on the
        // screen's grab while the label's own picture stays the last good one.
        QCOMPARE(overlay(harness)->geometry(), screen(harness)->rect());
        QVERIFY(overlay(harness)->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QImage onScreen = screen(harness)->grab().toImage();
        const QImage picture = screen(harness)->pixmap().toImage().scaled(onScreen.size());
        const QPoint centre(onScreen.width() / 2, onScreen.height() / 2);
        QVERIFY(onScreen.pixelColor(centre) != picture.pixelColor(centre));

        // The cycles go on as for any vanished device: elapsed time, then two empty sizes.
        QTRY_VERIFY_WITH_TIMEOUT(debug.messages().size() >= 4, 3500);
        const QStringList messages = debug.messages();
        static const QRegularExpression elapsed(QStringLiteral("^\"\\d+ ms\"$"));
        for (int i = 0; i + 1 < messages.size(); i += 2) {
            QVERIFY2(elapsed.match(messages.at(i)).hasMatch(), qPrintable(messages.at(i)));
            QCOMPARE(messages.at(i + 1), QStringLiteral("0 0"));
        }
        QCOMPARE(pictureKey(harness), lastGoodPicture);
        QCOMPARE(banner(harness), bannerBefore);

        // "ScreenShot" copies the last good picture, unmarked.
        harness.widget<QPushButton>(QStringLiteral("btnScreenShot"))->click();
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 screen(harness)->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void replugIdentifiesTwiceRebuildsTheBannerAndDrawsLiveAgain()
    {
        WindowHarness harness;
        waitForLivePicture(harness);
        unplugAndWait(harness);
        const qint64 stalePicture = pictureKey(harness);

        // Another unit of the same model goes in.
        harness.model().setSerialNumber("TOS2102B9990001");
        const QString newIdentity = QString::fromLatin1(harness.model().identity());
        QVERIFY(!banner(harness).contains(newIdentity));
        harness.clearCommands();
        DebugCapture debug;
        plugAndWait(harness);

        QCOMPARE(harness.commands().mid(0, 2), QStringList({"*IDN?", "*IDN?"}));
        QVERIFY2(banner(harness).startsWith(QStringLiteral("v0.1 - ")),
                 qPrintable(banner(harness)));
        QVERIFY2(banner(harness).endsWith(QStringLiteral(" - ") + newIdentity +
                                          QStringLiteral(" - www.tormesk.com")),
                 qPrintable(banner(harness)));
        QCOMPARE(debug.messages().value(0), QLatin1Char('"') + newIdentity + QLatin1Char('"'));

        // The next refreshes draw live pictures again, with the four queries in order.
        QTRY_VERIFY_WITH_TIMEOUT(pictureKey(harness) != stalePicture, 2500);
        const qint64 firstLive = pictureKey(harness);
        QTRY_VERIFY_WITH_TIMEOUT(pictureKey(harness) != firstLive, 2500);
        QCOMPARE(harness.commands().mid(2, 4),
                 QStringList({":DATa:WAVe:SCReen:HEAD?", ":HORIzontal:OFFset?",
                              ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"}));
    }

    // Like a real cable: the instrument comes back at a new device address, with the settings
    // it had (it runs on battery), and its command log goes on without a gap.
    void replugGivesANewAddressAndKeepsTheInstrumentsSettings()
    {
        WindowHarness harness;
        auto *command = harness.widget<QLineEdit>(QStringLiteral("leSCPI"));
        auto *sendButton = harness.widget<QPushButton>(QStringLiteral("btnSend"));
        auto *answer = harness.widget<QPlainTextEdit>(QStringLiteral("tbSCPI"));
        command->setText(QStringLiteral(":CH1:SCALe 2.00V"));
        sendButton->click();
        QVERIFY(harness.waitForLinkIdle());
        const QByteArray nodeBefore = harness.instrument().deviceNode();

        unplugAndWait(harness);
        plugAndWait(harness);
        QVERIFY(harness.instrument().deviceNode() != nodeBefore);

        command->setText(QStringLiteral(":CH1:SCALe?"));
        sendButton->click();
        QTRY_COMPARE(answer->toPlainText(), QStringLiteral("2.00V"));
        const QStringList log = harness.sentCommands();
        QCOMPARE(log.first(), QStringLiteral(":CH1:SCALe 2.00V"));
        QCOMPARE(log.last(), QStringLiteral(":CH1:SCALe?"));
    }

    // libusb may still list an unplugged instrument for a moment and try to open its node. The
    // open fails, as on a real bus, and the vanished node is let go of all the same: the
    // emulated instrument's own descriptor of it is closed once its grace has passed.
    void openingAnUnpluggedNodeFailsAndTheNodeIsLetGo()
    {
        WindowHarness harness;
        QVERIFY(harness.waitForLinkIdle());
        const QByteArray oldNode = harness.instrument().deviceNode();
        unplugAndWait(harness);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int fd = ::open(oldNode.constData(), O_RDWR | O_CLOEXEC);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            QVERIFY2(fd < 0 && error == ENOENT,
                     qPrintable(QStringLiteral("open(%1) gave %2, errno %3")
                                    .arg(QString::fromLatin1(oldNode))
                                    .arg(fd)
                                    .arg(error)));
        }
        plugAndWait(harness);
        QVERIFY(harness.instrument().deviceNode() != oldNode);
        // The node itself, not umockdev's sockets for it (which name it after "/ioctl").
        const QString oldNodeName = QString::fromLatin1(oldNode);
        const auto namingTheOldNode = [&] {
            QStringList naming;
            for (const QString &target : openDescriptorTargets())
                if (target.contains(oldNodeName) && !target.contains(QStringLiteral("/ioctl/")))
                    naming << target;
            return naming;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            (harness.instrument().releaseClosedConnections(), namingTheOldNode().isEmpty()),
            qPrintable(QStringLiteral("still open: %1")
                           .arg(namingTheOldNode().join(QStringLiteral(", ")))),
            5000);
    }

    void applyWhileDisconnectedReturnsAtOnceAndReachesTheInstrumentAfterReplug_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("vertical CH1")
            << "btnApplyVertCh1" << QStringList{":CH1:DISPlay ", ":CH1:COUPling ", ":CH1:PROBe ",
                                                ":CH1:SCALe ",   ":CH1:OFFSet ",   ":CH1:INVErse "};
        QTest::newRow("horizontal")
            << "btnApplyHoriz" << QStringList{":HORIzontal:SCALe ", ":HORIzontal:OFFset "};
        QTest::newRow("trigger") << "btnTriggerApply"
                                 << QStringList{":TRIGger:SINGle:SOURce ",
                                                ":TRIGger:SINGle:COUPling ",
                                                ":TRIGger:SINGle:EDGe ", ":TRIGger:SINGle:SWEep ",
                                                ":TRIGger:SINGle:EDGE:LEVel "};
        QTest::newRow("generator") << "btnGenApply" << QStringList{":FUNC ",
                                                                   ":FUNCtion:AMPLitude ",
                                                                   ":FUNCtion:FREQuency ",
                                                                   ":FUNCtion:OFFSet ",
                                                                   ":FUNCtion:WIDTh ",
                                                                   ":CHAN "};
    }

    void applyWhileDisconnectedReturnsAtOnceAndReachesTheInstrumentAfterReplug()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, prefixes);
        WindowHarness harness;
        harness.chooseStartValues();
        unplugAndWait(harness);
        harness.clearCommands();

        auto *apply = harness.widget<QPushButton>(button);
        QVERIFY(apply);
        QElapsedTimer clock;
        clock.start();
        apply->click();
        QVERIFY2(clock.elapsed() < 250, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(harness.commands().isEmpty());

        QVERIFY(harness.waitForLinkIdle());
        QVERIFY(harness.commands().isEmpty());

        plugAndWait(harness);
        QVERIFY(harness.waitForLinkIdle());
        harness.clearCommands();
        apply->click();
        QTRY_COMPARE(harness.sentCommands().size(), prefixes.size());
        const QStringList received = harness.sentCommands();
        for (int i = 0; i < prefixes.size(); ++i)
            QVERIFY2(received.at(i).startsWith(prefixes.at(i)), qPrintable(received.at(i)));
    }

    // The device node of a re-plugged instrument must not keep the event loop awake: with the
    // link idle, the loop sleeps after a replug, and while unplugged, as it did connected.
    void eventLoopSleepsAfterReplugAsWhileConnected_data()
    {
        QTest::addColumn<int>("replugs");
        QTest::addColumn<bool>("endUnplugged");
        QTest::newRow("one replug") << 1 << false;
        QTest::newRow("three replugs") << 3 << false;
        QTest::newRow("while unplugged") << 1 << true;
    }

    void eventLoopSleepsAfterReplugAsWhileConnected()
    {
        QFETCH(int, replugs);
        QFETCH(bool, endUnplugged);
        WindowHarness harness;
        waitForLivePicture(harness);
        // The window's event loop watches the open device's descriptor too, so each exchange
        // the link thread runs may wake it, as often as that thread's scheduling lets it (a
        // loaded machine gave 0 in one span and 23 in the next). So the spans are measured
        // with refreshes paused and the link idle: then nothing should wake it, and a
        // descriptor left ready by the replug would wake it over and over.
        auto *scheduler = harness.window().findChild<RefreshScheduler *>();
        struct Span
        {
            quint64 wakeUps;
            qsizetype exchanges;
        };
        const auto over = [&](std::chrono::milliseconds span) {
            scheduler->setPaused(true);
            const bool idle = harness.waitForLinkIdle();
            harness.clearCommands();
            const quint64 before = watcher(harness)->eventWakeUps();
            QTest::qWait(int(span.count()));
            const Span measured{watcher(harness)->eventWakeUps() - before,
                                harness.model().commands().size()};
            scheduler->setPaused(false);
            return idle ? measured : Span{0, -1};
        };
        const Span connected = over(1500ms);

        for (int i = 0; i < replugs; ++i) {
            unplugAndWait(harness);
            plugAndWait(harness);
        }
        if (endUnplugged)
            unplugAndWait(harness);
        QTest::qWait(100); // the hot-plug events themselves
        const Span afterwards = over(1500ms);
        const QByteArray report =
            QStringLiteral("connected: %1 wake-ups over %2 exchanges; afterwards: %3 over %4 "
                           "(exchanges -1: the link never went idle)")
                .arg(connected.wakeUps)
                .arg(connected.exchanges)
                .arg(afterwards.wakeUps)
                .arg(afterwards.exchanges)
                .toUtf8();
        qInfo("%s", report.constData());
        QVERIFY2(connected.exchanges == 0 && afterwards.exchanges == 0, report.constData());
        QVERIFY2(connected.wakeUps <= 2 && afterwards.wakeUps <= 2, report.constData());
    }

    // 50 unplug/replug cycles in quick succession, while refreshes and APPLYs run, end
    // connected, with neither descriptors nor memory left behind.
    void flappingCableEndsConnectedWithoutLeaks()
    {
        WindowHarness harness;
        waitForLivePicture(harness);
        // One replug first, so what is set up once per process is already there.
        steadyReplug(harness);
        harness.instrument().releaseClosedConnections();
        const int descriptorsBefore = openFileDescriptors();
        const QStringList targetsBefore = openDescriptorTargets();
        const qint64 heapBefore = liveHeapBytes();
        QVERIFY(descriptorsBefore > 0);

        // Answers slowed a little, so the cable moves inside exchanges as often as between them.
        harness.model().setAnswerDelay(5ms);
        constexpr int kCycles = 50;
        harness.instrument().flapEvery(23ms);
        auto *apply = harness.widget<QPushButton>(QStringLiteral("btnApplyVertCh2"));
        QElapsedTimer clock;
        clock.start();
        const qint64 flapping = 2 * kCycles * 23;
        while (clock.elapsed() < flapping) {
            apply->click();
            QVERIFY(harness.waitForLinkIdle());
        }
        harness.instrument().stopCableActions();
        harness.instrument().plug();
        harness.model().setAnswerDelay(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(harness), 3000);

        // Connected for real: an APPLY reaches the instrument and the picture is live.
        QVERIFY(harness.waitForLinkIdle());
        harness.clearCommands();
        apply->click();
        QTRY_COMPARE(harness.sentCommands().value(0), QStringLiteral(":CH2:DISPlay ON"));
        waitForLivePicture(harness);

        // The same steady state as before: one more replug, then count.
        steadyReplug(harness);
        // The emulated instrument can let go of an old connection's node only once it has seen
        // the window close it, which on a loaded machine may come after the last plug, and two
        // seconds after the unplug at the earliest: it is asked to let go each time the count
        // is taken.
        int descriptorsAfter = openFileDescriptors();
        const auto leftOver = [&] {
            QStringList added = openDescriptorTargets();
            for (const QString &target : targetsBefore)
                added.removeOne(target);
            return added.join(QStringLiteral(", "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            (harness.instrument().releaseClosedConnections(),
             descriptorsAfter = openFileDescriptors()) <= descriptorsBefore,
            qPrintable(QStringLiteral("%1 descriptors before, %2 after; new since: %3")
                           .arg(descriptorsBefore)
                           .arg(descriptorsAfter)
                           .arg(leftOver())),
            5000);
        const qint64 heapGrowth = liveHeapBytes() - heapBefore;
        // Far below one leaked picture or one leaked handle per cycle.
        QVERIFY2(heapGrowth < 256 * 1024,
                 qPrintable(QStringLiteral("heap grew by %1 bytes").arg(heapGrowth)));
    }
};

QTEST_MAIN(ConnectionTest)
#include "tst_connection.moc"
