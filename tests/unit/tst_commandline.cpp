// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The program's own options: the decision taken before the application object exists, and
// the real program run without a display, where --help, --version and a wrong option must
// answer without touching the USB bus. libusb's debug output (LIBUSB_DEBUG) tells whether
// the program opened libusb at all.

#include "commandline.h"
#include "identity/appidentity.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

const QString kUsageHead = QStringLiteral("Usage: larkvane [options] [Qt options]\n");
const QString kVersion = QStringLiteral("Larkvane v0.1\n");

QStringList words(const char *line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The real program with no display, no platform choice and libusb telling what it does.
QProcessEnvironment headlessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LIBUSB_DEBUG"), QStringLiteral("4"));
    return environment;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(AppIdentity::kApplicationName);
        QCoreApplication::setApplicationVersion(AppIdentity::kApplicationVersion);
    }

    void decidesBeforeTheApplicationExists_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("startWindow");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("standardOutputHead");
        QTest::addColumn<QString>("standardErrorFirstLine");

        const auto row = [](const char *name, const char *line, bool startWindow, int status,
                            const QString &out, const QString &errLine) {
            QTest::newRow(name) << words(line) << startWindow << status << out << errLine;
        };
        // Without own options the window starts, whatever Qt is asked for.
        row("no arguments", "larkvane", true, 0, {}, {});
        row("-platform", "larkvane -platform offscreen", true, 0, {}, {});
        row("--platform", "larkvane --platform offscreen", true, 0, {}, {});
        row("-style", "larkvane -style fusion", true, 0, {}, {});
        row("-style=", "larkvane -style=fusion", true, 0, {}, {});
        row("-stylesheet", "larkvane -stylesheet my.qss", true, 0, {}, {});
        row("-stylesheet=", "larkvane -stylesheet=my.qss", true, 0, {}, {});
        row("-display", "larkvane -display :1", true, 0, {}, {});
        row("several Qt options", "larkvane -reverse -qwindowtitle T -platformtheme gtk3", true, 0,
            {}, {});
        // A value of a Qt option is not read as an option of ours.
        row("Qt option value like ours", "larkvane -qwindowtitle --help", true, 0, {}, {});

        row("--help", "larkvane --help", false, 0, kUsageHead, {});
        row("-h", "larkvane -h", false, 0, kUsageHead, {});
        row("--version", "larkvane --version", false, 0, kVersion, {});
        row("-v", "larkvane -v", false, 0, kVersion, {});
        row("--help wins over --version", "larkvane --version --help", false, 0, kUsageHead, {});
        row("Qt options around --version", "larkvane -platform offscreen --version -style fusion",
            false, 0, kVersion, {});

        row("unknown long option", "larkvane --bogus", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'bogus'."));
        row("unknown short option", "larkvane -x", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'x'."));
        row("a Qt name run on", "larkvane -platformx", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'platformx'."));
        row("-platform= is no Qt form", "larkvane -platform=offscreen", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'platform'."));
        row("value on --help", "larkvane --help=all", false, 2, {},
            QStringLiteral("larkvane: Unexpected value after '--help'."));
        row("unknown beside --help", "larkvane --help --bogus", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'bogus'."));
        row("program named by its path", "/usr/bin/larkvane --bogus", false, 2, {},
            QStringLiteral("larkvane: Unknown option 'bogus'."));

        // The SCPI server's options: wrong values are usage errors, before any instrument.
        row("--scpi without a port", "larkvane --scpi", false, 2, {},
            QStringLiteral("larkvane: Missing value after '--scpi'."));
        row("--scpi not a number", "larkvane --scpi http", false, 2, {},
            QStringLiteral("larkvane: --scpi needs a port from 0 to 65535, not \"http\"."));
        row("--scpi too large", "larkvane --scpi 65536", false, 2, {},
            QStringLiteral("larkvane: --scpi needs a port from 0 to 65535, not \"65536\"."));
        row("--scpi negative", "larkvane --scpi -1", false, 2, {},
            QStringLiteral("larkvane: --scpi needs a port from 0 to 65535, not \"-1\"."));
        row("--scpi-listen a name", "larkvane --scpi 0 --scpi-listen localhost", false, 2, {},
            QStringLiteral("larkvane: --scpi-listen needs an IP address, not \"localhost\"."));
        row("--scpi-allow no network", "larkvane --scpi 0 --scpi-allow 10.0.0.0/40", false, 2, {},
            QStringLiteral("larkvane: --scpi-allow needs a network such as 192.168.1.0/24, not "
                           "\"10.0.0.0/40\"."));
        row("--headless alone", "larkvane --headless", false, 2, {},
            QStringLiteral("larkvane: --headless needs --scpi PORT."));
        row("--scpi-listen alone", "larkvane --scpi-listen 0.0.0.0", false, 2, {},
            QStringLiteral("larkvane: --scpi-listen needs --scpi PORT."));
        row("--scpi-allow alone", "larkvane --scpi-allow 10.0.0.0/8", false, 2, {},
            QStringLiteral("larkvane: --scpi-allow needs --scpi PORT."));
        row("--help wins over a bad port", "larkvane --scpi x --help", false, 0, kUsageHead, {});
        // A recording's window has no instrument to serve.
        row("--open without a file", "larkvane --open", false, 2, {},
            QStringLiteral("larkvane: Missing value after '--open'."));
        row("--open with --scpi", "larkvane --open run.lvrec --scpi 0", false, 2, {},
            QStringLiteral("larkvane: --open shows a recording without an instrument; it cannot "
                           "go with --scpi or --headless."));
        // Recording needs the window's refreshes.
        row("--record without a file", "larkvane --record", false, 2, {},
            QStringLiteral("larkvane: Missing value after '--record'."));
        row("--record with --headless", "larkvane --record a.lvrec --headless --scpi 0", false, 2,
            {},
            QStringLiteral("larkvane: --record records the window's refreshes; it cannot go "
                           "with --headless or --open."));
        row("--record with --open", "larkvane --record a.lvrec --open b.lvrec", false, 2, {},
            QStringLiteral("larkvane: --record records the window's refreshes; it cannot go "
                           "with --headless or --open."));
        row("--record-limit alone", "larkvane --record-limit 8h", false, 2, {},
            QStringLiteral("larkvane: --record-limit needs --record FILE."));
        row("--record-limit that does not read", "larkvane --record a.lvrec --record-limit 2XB",
            false, 2, {},
            QStringLiteral("larkvane: --record-limit: \"2XB\" is no size or time: write a whole "
                           "number and a unit, such as 2GiB, 500MB, 8h, 90min or 30s."));
        row("--record-limit 0", "larkvane --record a.lvrec --record-limit 0h", false, 2, {},
            QStringLiteral("larkvane: --record-limit: A limit of 0 would stop the recording at "
                           "once."));
        // A sweep measures the instrument: headless it needs a file for its points, and never
        // goes beside a server a client could change the instrument through.
        row("--sweep without a value", "larkvane --sweep", false, 2, {},
            QStringLiteral("larkvane: Missing value after '--sweep'."));
        row("--headless --sweep without a file", "larkvane --headless --sweep 10:10k:10", false, 2,
            {}, QStringLiteral("larkvane: --headless --sweep needs --sweep-csv FILE."));
        row("--sweep with --open", "larkvane --sweep 10:10k:10 --open a.lvrec", false, 2, {},
            QStringLiteral("larkvane: --sweep measures the instrument; it cannot go with --open, "
                           "nor with --scpi when --headless."));
        row("--headless --sweep with --scpi",
            "larkvane --headless --scpi 0 --sweep 10:10k:10 --sweep-csv a.csv", false, 2, {},
            QStringLiteral("larkvane: --sweep measures the instrument; it cannot go with --open, "
                           "nor with --scpi when --headless."));
        row("--sweep-csv alone", "larkvane --sweep-csv a.csv", false, 2, {},
            QStringLiteral("larkvane: --sweep-csv needs --sweep START:STOP:PER_DECADE."));
    }

    // --sweep and --sweep-csv as the program starts with them; the value's own reading is
    // SweepPlan's (tst_sweepplan).
    void sweepSwitches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("headless");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("perDecade");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<QString>("csv");
        QTest::newRow("headless, no --scpi")
            << words("larkvane --headless --sweep 10:10k:10 --sweep-csv rc.csv") << true << 10.0
            << 10000.0 << 10 << 1.0 << "rc.csv";
        QTest::newRow("in the window, an amplitude")
            << words("larkvane --sweep=100:1M:20:0.5") << false << 100.0 << 1e6 << 20 << 0.5
            << QString();
        QTest::newRow("in the window, a file") << words("larkvane --sweep 1:2:5 --sweep-csv x.csv")
                                               << false << 1.0 << 2.0 << 5 << 1.0 << "x.csv";
    }
    void sweepSwitches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, headless);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, perDecade);
        QFETCH(double, amplitude);
        QFETCH(QString, csv);
        const CommandLine::Decision decision = CommandLine::decide(arguments);
        QVERIFY2(decision.startWindow, qPrintable(decision.standardError));
        QCOMPARE(decision.headless, headless);
        QVERIFY2(decision.sweep, "no sweep decided");
        QCOMPARE(decision.sweep->startHz, start);
        QCOMPARE(decision.sweep->stopHz, stop);
        QCOMPARE(decision.sweep->pointsPerDecade, perDecade);
        QCOMPARE(decision.sweep->amplitudeVolts, amplitude);
        QCOMPARE(decision.sweepCsv, csv);
        QCOMPARE(decision.scpiPort, -1);
    }

    // --record FILE and its limit, as the window starts with them.
    void recordSwitches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("maxDurationMs");
        QTest::newRow("none") << words("larkvane") << QString() << qint64(0) << qint64(0);
        QTest::newRow("no limit") << words("larkvane --record run.lvrec") << "run.lvrec"
                                  << qint64(0) << qint64(0);
        QTest::newRow("2GiB") << words("larkvane --record run.lvrec --record-limit 2GiB")
                              << "run.lvrec" << qint64(2) * 1024 * 1024 * 1024 << qint64(0);
        QTest::newRow("8h") << words("larkvane --record-limit=8h --record=r.lvrec") << "r.lvrec"
                            << qint64(0) << qint64(8) * 3600 * 1000;
    }
    void recordSwitches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, maxDurationMs);
        const CommandLine::Decision decision = CommandLine::decide(arguments);
        QVERIFY2(decision.startWindow, qPrintable(decision.standardError));
        QCOMPARE(decision.recordPath, path);
        QCOMPARE(decision.recordLimit.maxBytes, maxBytes);
        QCOMPARE(decision.recordLimit.maxDurationMs, maxDurationMs);
    }

    // The server's switches as the program starts with them.
    void scpiSwitches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("listen");
        QTest::addColumn<QStringList>("allow");
        QTest::addColumn<bool>("headless");

        const QString loopback = QStringLiteral("127.0.0.1");
        QTest::newRow("off by default")
            << words("larkvane") << -1 << loopback << QStringList{} << false;
        QTest::newRow("--scpi 5025")
            << words("larkvane --scpi 5025") << 5025 << loopback << QStringList{} << false;
        QTest::newRow("--scpi 0") << words("larkvane --scpi 0") << 0 << loopback << QStringList{}
                                  << false;
        QTest::newRow("--scpi=65535")
            << words("larkvane --scpi=65535") << 65535 << loopback << QStringList{} << false;
        QTest::newRow("listen and allow twice")
            << words("larkvane --scpi 5025 --scpi-listen 0.0.0.0 --scpi-allow 192.168.1.0/24 "
                     "--scpi-allow ::1/128")
            << 5025 << QStringLiteral("0.0.0.0")
            << QStringList{QStringLiteral("192.168.1.0/24"), QStringLiteral("::1/128")} << false;
        QTest::newRow("IPv6 listen") << words("larkvane --scpi 1 --scpi-listen ::1") << 1
                                     << QStringLiteral("::1") << QStringList{} << false;
        QTest::newRow("headless") << words("larkvane --headless --scpi 0") << 0 << loopback
                                  << QStringList{} << true;
        QTest::newRow("among Qt options")
            << words("larkvane -platform offscreen --scpi 7 -style fusion") << 7 << loopback
            << QStringList{} << false;
    }

    void scpiSwitches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, port);
        QFETCH(QString, listen);
        QFETCH(QStringList, allow);
        QFETCH(bool, headless);

        const CommandLine::Decision decision = CommandLine::decide(arguments);
        QVERIFY2(decision.startWindow, qPrintable(decision.standardError));
        QCOMPARE(decision.scpiPort, port);
        QCOMPARE(decision.scpiListen, listen);
        QCOMPARE(decision.scpiAllow, allow);
        QCOMPARE(decision.headless, headless);
    }

    void decidesBeforeTheApplicationExists()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, startWindow);
        QFETCH(int, exitStatus);
        QFETCH(QString, standardOutputHead);
        QFETCH(QString, standardErrorFirstLine);

        const CommandLine::Decision decision = CommandLine::decide(arguments);
        QCOMPARE(decision.startWindow, startWindow);
        QCOMPARE(decision.exitStatus, exitStatus);
        if (standardOutputHead.isEmpty())
            QCOMPARE(decision.standardOutput, QString());
        else
            QVERIFY2(decision.standardOutput.startsWith(standardOutputHead),
                     qPrintable(decision.standardOutput));
        if (standardErrorFirstLine.isEmpty()) {
            QCOMPARE(decision.standardError, QString());
        } else {
            // One line of error, then the usage.
            QCOMPARE(decision.standardError.section(QLatin1Char('\n'), 0, 0),
                     standardErrorFirstLine);
            QCOMPARE(decision.standardError.mid(standardErrorFirstLine.size() + 1),
                     CommandLine::decide({QStringLiteral("larkvane"), QStringLiteral("--help")})
                         .standardOutput);
        }
    }

    // --reset-settings starts the window with no settings kept; --help and --version still
    // only answer.
    void resetSettingsGoesWithTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("startWindow");
        QTest::addColumn<bool>("resetSettings");

        QTest::newRow("none") << words("larkvane") << true << false;
        QTest::newRow("--reset-settings") << words("larkvane --reset-settings") << true << true;
        QTest::newRow("among Qt options")
            << words("larkvane -platform xcb --reset-settings -style fusion") << true << true;
        QTest::newRow("with --version")
            << words("larkvane --reset-settings --version") << false << false;
    }

    void resetSettingsGoesWithTheWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, startWindow);
        QFETCH(bool, resetSettings);

        const CommandLine::Decision decision = CommandLine::decide(arguments);
        QCOMPARE(decision.startWindow, startWindow);
        QCOMPARE(decision.resetSettings, resetSettings);
        QCOMPARE(decision.standardError, QString());
        const QString help =
            CommandLine::decide({QStringLiteral("larkvane"), QStringLiteral("--help")})
                .standardOutput;
        QVERIFY2(help.contains(QLatin1String("  --reset-settings  Start with no settings kept")),
                 qPrintable(help));
    }

    void argvBecomesText()
    {
        const char *argv[] = {"larkvane", "-platform", "offscreen", "--h\xc3\xa9lp"};
        QCOMPARE(
            CommandLine::argumentsOf(4, argv),
            QStringList({"larkvane", "-platform", "offscreen", QStringLiteral("--h\u00e9lp")}));
    }

    // The installed program, headless: these must end at once, without libusb.
    void programAnswersWithoutDisplayOrUsb_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("standardOutputHead");
        QTest::addColumn<QString>("standardErrorFirstLine");

        QTest::newRow("--help") << words("--help") << 0 << kUsageHead << QString();
        QTest::newRow("--version") << words("--version") << 0 << kVersion << QString();
        QTest::newRow("Qt options and --version")
            << words("-platform offscreen -style fusion --version") << 0 << kVersion << QString();
        QTest::newRow("unknown option") << words("--bogus") << 2 << QString()
                                        << QStringLiteral("larkvane: Unknown option 'bogus'.");
        QTest::newRow("unknown option after Qt's")
            << words("-platform offscreen --no-such-thing") << 2 << QString()
            << QStringLiteral("larkvane: Unknown option 'no-such-thing'.");
    }

    void programAnswersWithoutDisplayOrUsb()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QString, standardOutputHead);
        QFETCH(QString, standardErrorFirstLine);

        QProcess program;
        program.setProcessEnvironment(headlessEnvironment());
        program.start(QStringLiteral(LARKVANE_BINARY_PATH), arguments);
        QVERIFY(program.waitForStarted());
        // A window or a "No Scope" box would keep it running.
        QVERIFY2(program.waitForFinished(10000), "the program did not end by itself");
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitStatus);
        QVERIFY2(!err.contains(QLatin1String("libusb")), qPrintable(err));
        QVERIFY2(!out.contains(QLatin1String("libusb")), qPrintable(out));
        if (standardOutputHead.isEmpty())
            QCOMPARE(out, QString());
        else
            QVERIFY2(out.startsWith(standardOutputHead), qPrintable(out));
        if (standardErrorFirstLine.isEmpty()) {
            QCOMPARE(err, QString());
        } else {
            QCOMPARE(err.section(QLatin1Char('\n'), 0, 0), standardErrorFirstLine);
            QVERIFY2(err.section(QLatin1Char('\n'), 1).startsWith(kUsageHead), qPrintable(err));
        }
    }

    // Qt's own options reach Qt: each makes Qt say something only it can say.
    void qtOptionsReachQt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("qtSays");

        QTest::newRow("-platform")
            << words("-platform nosuchplatform")
            << QStringLiteral("Could not find the Qt platform plugin \"nosuchplatform\"");
        QTest::newRow("--platform")
            << words("--platform nosuchplatform")
            << QStringLiteral("Could not find the Qt platform plugin \"nosuchplatform\"");
        QTest::newRow("-style") << words("-platform minimal -style nosuchstyle")
                                << QStringLiteral("invalid style override 'nosuchstyle'");
        QTest::newRow("-style=") << words("-platform minimal -style=nosuchstyle")
                                 << QStringLiteral("invalid style override 'nosuchstyle'");
    }

    void qtOptionsReachQt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, qtSays);

        QProcess program;
        program.setProcessEnvironment(headlessEnvironment());
        program.start(QStringLiteral(LARKVANE_BINARY_PATH), arguments);
        QVERIFY(program.waitForStarted());
        // Past Qt's start the program goes on to open the instrument; once Qt has spoken the
        // rest does not matter here.
        QString err;
        QElapsedTimer clock;
        clock.start();
        while (!err.contains(qtSays) && clock.elapsed() < 10000 &&
               program.state() != QProcess::NotRunning) {
            program.waitForReadyRead(200);
            err += QString::fromLocal8Bit(program.readAllStandardError());
        }
        err += QString::fromLocal8Bit(program.readAllStandardError());
        program.kill();
        program.waitForFinished();
        QVERIFY2(err.contains(qtSays), qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("Unknown option")), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
