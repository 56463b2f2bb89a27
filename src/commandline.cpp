// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "commandline.h"

#include "process/exitstatus.h"
#include "recorder/recordinglimit.h"
#include "response/sweepplan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>

#include <cstdio>

namespace CommandLine {

namespace {

// Qt's standard options as QGuiApplication, QApplication and the X11 platform read them,
// with one or two leading dashes. Those that take a value take the next argument.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};
const QStringList kQtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};
// Written as -name=value only.
const QStringList kQtOptionsWithEquals = {
    QStringLiteral("style"),   QStringLiteral("stylesheet"), QStringLiteral("qmljsdebugger"),
    QStringLiteral("dialogs"), QStringLiteral("fontengine"),
};

// The option's name without its one or two leading dashes; empty for a non-option.
QString optionName(const QString &argument)
{
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')) ||
        argument == QLatin1String("--"))
        return {};
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// The arguments without Qt's standard options and their values.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    kept.reserve(arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i == 0) {
            kept.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) { // everything after it is positional
            kept.append(arguments.mid(i));
            break;
        }
        const QString name = optionName(argument);
        if (kQtOptionsWithValue.contains(name)) {
            ++i; // its value
            continue;
        }
        if (kQtFlags.contains(name))
            continue;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && kQtOptionsWithEquals.contains(name.left(equals)))
            continue;
        kept.append(argument);
    }
    return kept;
}

QString usageText(const QString &program)
{
    //: The --help text. %1 is the program's name. Keep the options, PORT, ADDRESS, NETWORK
    //: NAME and FILE as they are, and the descriptions' column: lines at most 79 characters
    //: wide.
    return QCoreApplication::translate(
               "CommandLine",
               "Usage: %1 [options] [Qt options]\n"
               "Remote panel for a handheld two-channel USB oscilloscope.\n"
               "Without options it opens the instrument (USB 5345:1234) and shows its screen.\n"
               "\n"
               "Options:\n"
               "  -h, --help        Show this help and exit.\n"
               "  -v, --version     Show the program's name and version and exit.\n"
               "  --reset-settings  Start with no settings kept: forget the windows'\n"
               "                    places and sizes, full screen, the refresh rate and\n"
               "                    the folders last used.\n"
               "  --scpi PORT       Serve the instrument to scripts and lab tools as a raw\n"
               "                    SCPI socket on PORT (5025 by convention; 0 picks a\n"
               "                    free port), beside the live panel.\n"
               "  --scpi-listen ADDRESS\n"
               "                    The address the server listens on (default 127.0.0.1).\n"
               "                    Anyone who can reach the port can change the\n"
               "                    instrument's settings and its generator's output.\n"
               "  --scpi-allow NETWORK\n"
               "                    Admit clients from NETWORK as well (192.168.1.0/24,\n"
               "                    ::1/128; may be given several times). Loopback is\n"
               "                    always admitted.\n"
               "  --headless        With --scpi: serve the instrument without a window or\n"
               "                    display, until SIGINT or SIGTERM.\n"
               "  --open FILE       Show the recording FILE (.lvrec) in a window of its own,\n"
               "                    without an instrument: nothing is sent to any.\n"
               "  --record FILE     Record every refresh into FILE (.lvrec) from the start;\n"
               "                    the window's Record button stops it. Not with\n"
               "                    --headless, which has no refresh to record.\n"
               "  --record-limit LIMIT\n"
               "                    Stop the recording at a size or time (2GiB, 500MB,\n"
               "                    8h, 90min).\n"
               "  --sweep START:STOP:PER_DECADE[:AMPLITUDE]\n"
               "                    Sweep the generator from START to STOP hertz (10, 2.5k,\n"
               "                    1M) at PER_DECADE points a decade (5 to 50) and\n"
               "                    AMPLITUDE volts (default 1), measuring CH1 (the\n"
               "                    generator's output) against CH2 (the circuit's); what\n"
               "                    the sweep changes is put back after. In the Frequency\n"
               "                    Response window, or without one with --headless.\n"
               "  --sweep-csv FILE  Write the sweep's points to FILE (CSV) when it ends;\n"
               "                    --headless --sweep needs it.\n"
               "\n"
               "Qt's standard options are handed to Qt, for example:\n"
               "  -platform NAME      the window system plugin (xcb, wayland, offscreen)\n"
               "  -style NAME         the widget style (fusion, windows)\n"
               "  -stylesheet FILE    a style sheet applied over the program's own\n"
               "  -display HOST:N     the X display\n"
               "\n"
               "Exit status: 0 when the window is closed or after --help and --version,\n"
               "or when --headless ends on SIGINT or SIGTERM; 1 when --headless cannot\n"
               "listen or its --sweep could not complete; 2 for a wrong option, 3 when the\n"
               "recording given to --open cannot be opened, 255 when no instrument can be\n"
               "opened.\n")
        .arg(program);
}

} // namespace

Decision decide(const QStringList &arguments)
{
    const QString program = arguments.isEmpty() ? QStringLiteral("larkvane")
                                                : QFileInfo(arguments.constFirst()).fileName();

    QCommandLineParser parser;
    // "-platform" is one option, not -p -l -a ...; our own short options are single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Show the name and version and exit."));
    const QCommandLineOption resetSettings(
        QStringLiteral("reset-settings"),
        QCoreApplication::translate("CommandLine", "Start with no settings kept."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(resetSettings);
    const QCommandLineOption scpi(
        QStringLiteral("scpi"),
        QCoreApplication::translate("CommandLine", "Serve the instrument on a SCPI socket."),
        QStringLiteral("PORT"));
    const QCommandLineOption scpiListen(
        QStringLiteral("scpi-listen"),
        QCoreApplication::translate("CommandLine", "The address the server listens on."),
        QStringLiteral("ADDRESS"));
    const QCommandLineOption scpiAllow(
        QStringLiteral("scpi-allow"),
        QCoreApplication::translate("CommandLine", "Admit clients from a network."),
        QStringLiteral("NETWORK"));
    const QCommandLineOption headless(
        QStringLiteral("headless"),
        QCoreApplication::translate("CommandLine", "Serve without a window."));
    parser.addOptions({scpi, scpiListen, scpiAllow, headless});
    const QCommandLineOption open(
        QStringLiteral("open"),
        QCoreApplication::translate("CommandLine", "Show a recording without an instrument."),
        QStringLiteral("FILE"));
    parser.addOption(open);
    const QCommandLineOption record(
        QStringLiteral("record"),
        QCoreApplication::translate("CommandLine", "Record every refresh into a file."),
        QStringLiteral("FILE"));
    const QCommandLineOption recordLimit(
        QStringLiteral("record-limit"),
        QCoreApplication::translate("CommandLine", "Stop the recording at a size or time."),
        QStringLiteral("LIMIT"));
    parser.addOptions({record, recordLimit});
    const QCommandLineOption sweep(
        QStringLiteral("sweep"),
        QCoreApplication::translate("CommandLine", "Sweep the generator's frequency."),
        QStringLiteral("START:STOP:PER_DECADE[:AMPLITUDE]"));
    const QCommandLineOption sweepCsv(
        QStringLiteral("sweep-csv"),
        QCoreApplication::translate("CommandLine", "Write the sweep's points to a CSV file."),
        QStringLiteral("FILE"));
    parser.addOptions({sweep, sweepCsv});

    Decision decision;
    const auto wrong = [&](const QString &error) {
        decision.startWindow = false;
        decision.exitStatus = ExitStatus::kUsageError;
        decision.standardError =
            program + QStringLiteral(": ") + error + QLatin1Char('\n') + usageText(program);
        return decision;
    };
    if (!parser.parse(withoutQtOptions(arguments)))
        return wrong(parser.errorText());
    const bool answersOnly = parser.isSet(help) || parser.isSet(version);
    if (!answersOnly) {
        if (parser.isSet(scpi)) {
            bool number = false;
            const QString text = parser.values(scpi).constLast();
            const uint port = text.toUInt(&number, 10);
            if (!number || port > 65535)
                return wrong(QCoreApplication::translate(
                                 "CommandLine", "--scpi needs a port from 0 to 65535, not \"%1\".")
                                 .arg(text));
            decision.scpiPort = int(port);
        }
        if (parser.isSet(scpiListen)) {
            const QString text = parser.values(scpiListen).constLast();
            if (QHostAddress(text).isNull())
                return wrong(QCoreApplication::translate(
                                 "CommandLine", "--scpi-listen needs an IP address, not \"%1\".")
                                 .arg(text));
            decision.scpiListen = text;
        }
        for (const QString &text : parser.values(scpiAllow)) {
            const bool network = text.contains(QLatin1Char('/'))
                                     ? QHostAddress::parseSubnet(text).second >= 0
                                     : !QHostAddress(text).isNull();
            if (!network)
                return wrong(QCoreApplication::translate("CommandLine",
                                                         "--scpi-allow needs a network such as "
                                                         "192.168.1.0/24, not \"%1\".")
                                 .arg(text));
            decision.scpiAllow.append(text);
        }
        decision.headless = parser.isSet(headless);
        if (parser.isSet(open)) {
            // A recording's window has no instrument to serve.
            if (decision.scpiPort >= 0)
                return wrong(QCoreApplication::translate(
                    "CommandLine", "--open shows a recording without an instrument; it cannot go "
                                   "with --scpi or --headless."));
            decision.openRecording = parser.values(open).constLast();
            if (decision.openRecording.isEmpty())
                return wrong(QCoreApplication::translate("CommandLine", "--open needs a file."));
        }
        if (parser.isSet(record)) {
            // Recording needs the refreshes of the window: the headless mode has none, and a
            // recording's window no instrument.
            if (decision.headless || parser.isSet(open))
                return wrong(QCoreApplication::translate(
                    "CommandLine", "--record records the window's refreshes; it cannot go with "
                                   "--headless or --open."));
            decision.recordPath = parser.values(record).constLast();
            if (decision.recordPath.isEmpty())
                return wrong(QCoreApplication::translate("CommandLine", "--record needs a file."));
        }
        if (parser.isSet(recordLimit)) {
            if (!parser.isSet(record))
                return wrong(QCoreApplication::translate("CommandLine",
                                                         "--record-limit needs --record FILE."));
            QString why;
            const std::optional<RecordingLimit::Limit> limit =
                RecordingLimit::parse(parser.values(recordLimit).constLast(), &why);
            if (!limit)
                return wrong(QStringLiteral("--record-limit: ") + why + QLatin1Char('.'));
            decision.recordLimit = *limit;
        }
        if (parser.isSet(sweep)) {
            // A sweep needs the instrument, and serving it to the network beside a sweep run
            // alone would let a client change what the sweep measures.
            if (parser.isSet(open) || (decision.headless && decision.scpiPort >= 0))
                return wrong(QCoreApplication::translate(
                    "CommandLine", "--sweep measures the instrument; it cannot go with --open, "
                                   "nor with --scpi when --headless."));
            QString why;
            const std::optional<SweepPlan::Settings> settings =
                SweepPlan::parse(parser.values(sweep).constLast(), &why);
            if (!settings)
                return wrong(QStringLiteral("--sweep: ") + why + QLatin1Char('.'));
            decision.sweep = settings;
            if (parser.isSet(sweepCsv))
                decision.sweepCsv = parser.values(sweepCsv).constLast();
            if (decision.headless && decision.sweepCsv.isEmpty())
                return wrong(QCoreApplication::translate(
                    "CommandLine", "--headless --sweep needs --sweep-csv FILE."));
        } else if (parser.isSet(sweepCsv)) {
            return wrong(QCoreApplication::translate(
                "CommandLine", "--sweep-csv needs --sweep START:STOP:PER_DECADE."));
        }
        if (decision.scpiPort < 0 && !(decision.headless && decision.sweep)) {
            for (const QCommandLineOption *needsPort : {&headless, &scpiListen, &scpiAllow}) {
                if (parser.isSet(*needsPort))
                    //: %1 is an option's name without its dashes, such as "headless".
                    return wrong(
                        QCoreApplication::translate("CommandLine", "--%1 needs --scpi PORT.")
                            .arg(needsPort->names().constFirst()));
            }
        }
    }
    if (parser.isSet(help)) {
        decision.startWindow = false;
        decision.standardOutput = usageText(program);
    } else if (parser.isSet(version)) {
        decision.startWindow = false;
        decision.standardOutput = QCoreApplication::applicationName() + QLatin1Char(' ') +
                                  QCoreApplication::applicationVersion() + QLatin1Char('\n');
    }
    decision.resetSettings = decision.startWindow && parser.isSet(resetSettings);
    return decision;
}

QStringList argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int report(const Decision &decision)
{
    std::fputs(decision.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(decision.standardError.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return decision.exitStatus;
}

} // namespace CommandLine
