// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "demooptions.h"

#include <cmath>

#include <QCommandLineParser>

namespace demo {

namespace {

const QString kDescription = QStringLiteral(
    "Runs the real larkvane program on an emulated instrument (a USB device under umockdev).\n"
    "Arguments after \"--\" are handed to larkvane. Without a display, run it under\n"
    "\"xvfb-run -a\" or give --offscreen.\n"
    "\n"
    "larkvane is looked up in this order: --binary, $LARKVANE_BIN, \"larkvane\" beside this\n"
    "program, ../src/larkvane and ../../src/larkvane from this program's folder.\n"
    "\n"
    "Exit status: larkvane's own (128+n when signal n ended it); 2 for a usage error or a\n"
    "missing display; 127 when larkvane or umockdev-wrapper cannot be found.");

std::optional<int> wholeNumber(const QCommandLineParser &parser, const QString &name,
                               QString *error)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0) {
        *error = QStringLiteral("--%1 needs a whole number of 0 or more, not \"%2\"")
                     .arg(name, parser.value(name));
        return std::nullopt;
    }
    return value;
}

// A day: longer than any demo runs, and its milliseconds fit an int.
constexpr int kLongestGlitchIntervalSeconds = 86400;

// The interval in whole milliseconds; nothing unless it is a number of seconds that comes to
// 1 ms or more and at most a day.
std::optional<int> glitchIntervalMs(const QString &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds > kLongestGlitchIntervalSeconds)
        return std::nullopt;
    const long ms = std::lround(seconds * 1000);
    if (ms < 1)
        return std::nullopt;
    return int(ms);
}

// A frequency or a quality factor: a finite number above 0.
std::optional<double> positiveNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

// "lowpass:FC", "highpass:FC" or "bandpass:F0:Q" (the circuit's name already checked); nothing
// unless every number is there and fits.
std::optional<emu::Network> networkFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const bool bandPass = parts.constFirst() == QLatin1String("bandpass");
    if (parts.size() != (bandPass ? 3 : 2))
        return std::nullopt;
    const std::optional<double> hz = positiveNumber(parts.at(1));
    if (!hz)
        return std::nullopt;
    if (!bandPass) {
        return parts.constFirst() == QLatin1String("lowpass") ? emu::Network::lowPass(*hz)
                                                              : emu::Network::highPass(*hz);
    }
    const std::optional<double> q = positiveNumber(parts.at(2));
    if (!q)
        return std::nullopt;
    return emu::Network::bandPass(*hz, *q);
}

// The cable switches make sense only together in some ways.
QString cableError(const DemoOptions &options)
{
    if (options.replugAfterMs && !options.unplugAfterMs)
        return QStringLiteral("--replug-after needs --unplug-after");
    if (options.replugAfterMs && *options.replugAfterMs <= *options.unplugAfterMs)
        return QStringLiteral("--replug-after must be later than --unplug-after");
    if (options.flapEveryMs && options.unplugAfterMs)
        return QStringLiteral("give --flap-every or --unplug-after, not both");
    if (options.flapEveryMs && *options.flapEveryMs == 0)
        return QStringLiteral("--flap-every needs at least 1 ms");
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    // Everything after the first "--" belongs to larkvane, untouched.
    const qsizetype split = arguments.indexOf(QStringLiteral("--"));
    const QStringList own = split < 0 ? arguments : arguments.mid(0, split);

    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const auto value = [](const char *name, const char *text, const char *valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(text),
                                  QString::fromLatin1(valueName));
    };
    const auto flag = [](const char *name, const char *text) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(text));
    };
    parser.addOptions({
        help,
        value("binary", "The larkvane program to run.", "path"),
        flag("offscreen", "Run larkvane without a window (QT_QPA_PLATFORM=offscreen)."),
        flag("no-device", "Start with no instrument attached: larkvane shows \"No Scope\"."),
        flag("silent", "The instrument answers nothing at all."),
        flag("unresponsive", "The instrument takes part in no transfer: every write and every "
                             "read runs into its time-out."),
        flag("silent-settings", "The instrument does not answer setting commands."),
        flag("no-setting-queries",
             "The instrument answers no query of a setting (:CH1:PROBe? and the like); the "
             "horizontal offset, *IDN?, the screen header and the waveforms are answered."),
        value("answer-delay", "Every answer becomes ready this long after its command.", "ms"),
        value("late-ms",
              "Like --answer-delay; above 500 every answer misses the read it was meant for "
              "and reaches the next one.",
              "ms"),
        value("answer-limit", "Cut every answer to at most this many bytes.", "bytes"),
        flag("malformed-header", "Every other screen-header answer is not a JSON document."),
        value("oversize", "Answer the screen-header and waveform queries with this many bytes.",
              "bytes"),
        value("unplug-after", "Pull the instrument's cable this long after larkvane starts.", "ms"),
        value("replug-after",
              "Push the cable back in this long after larkvane starts (later than "
              "--unplug-after); the instrument comes back at a new USB address.",
              "ms"),
        value("flap-every", "A loose cable: pull it and push it back by turns, each this long.",
              "ms"),
        value("faults-end-after",
              "Switch every fault above off this long after larkvane starts: the instrument "
              "answers in time again and larkvane recovers by itself.",
              "ms"),
        value("setting",
              "Set the instrument before larkvane starts, as from its front panel, for example "
              "--setting \":HORIzontal:SCALe 2.0ms\" (may be given several times).",
              "command"),
        value("ch2",
              "What CH2 is cabled to: \"calibrator\" (the 1 kHz square, as at power-on), "
              "\"shifted:DEGREES\" (a copy of the generator's output lagging it, e.g. "
              "shifted:90 for a circle in XY), \"harmonic:N\" (the generator's waveform at N "
              "times its frequency, e.g. harmonic:2 for a figure of eight), or the generator's "
              "output through a circuit: \"lowpass:FC\" or \"highpass:FC\" (first-order RC, "
              "corner FC in hertz) or \"bandpass:F0:Q\" (second order, centre F0 in hertz, "
              "quality factor Q, gain 1 at F0), e.g. lowpass:1000 for a Bode plot.",
              "source"),
        value("noise", "Add Gaussian noise of this RMS, in volts at the connector, to both inputs.",
              "volts"),
        value("glitch-every",
              "Put a short spike on CH1 once in this interval, above and below the trace by "
              "turns (decimals allowed, e.g. 0.5). NORM and SING on CH1 trigger on one that "
              "crosses a level the trace never reaches.",
              "seconds"),
        value("log",
              "Write every command the instrument receives to this file, one a line: "
              "milliseconds, a tab, the command (a backslash as \\\\, other bytes outside "
              "printable ASCII as \\xHH).",
              "file"),
    });

    ParsedCommandLine result;
    if (!parser.parse(own)) {
        result.message = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.message = parser.helpText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message = QStringLiteral("unexpected argument \"%1\"; larkvane's arguments go "
                                        "after \"--\"")
                             .arg(parser.positionalArguments().constFirst());
        return result;
    }
    if (parser.isSet(QStringLiteral("answer-delay")) && parser.isSet(QStringLiteral("late-ms"))) {
        result.message = QStringLiteral("give --answer-delay or --late-ms, not both");
        return result;
    }

    DemoOptions options;
    options.binary = parser.value(QStringLiteral("binary"));
    options.offscreen = parser.isSet(QStringLiteral("offscreen"));
    options.noDevice = parser.isSet(QStringLiteral("no-device"));
    options.silent = parser.isSet(QStringLiteral("silent"));
    options.unresponsive = parser.isSet(QStringLiteral("unresponsive"));
    options.silentSettings = parser.isSet(QStringLiteral("silent-settings"));
    options.noSettingQueries = parser.isSet(QStringLiteral("no-setting-queries"));
    options.malformedHeader = parser.isSet(QStringLiteral("malformed-header"));
    options.logFile = parser.value(QStringLiteral("log"));
    QString error;
    options.answerDelayMs = wholeNumber(parser, QStringLiteral("answer-delay"), &error);
    if (!options.answerDelayMs)
        options.answerDelayMs = wholeNumber(parser, QStringLiteral("late-ms"), &error);
    options.answerLimit = wholeNumber(parser, QStringLiteral("answer-limit"), &error);
    options.oversize = wholeNumber(parser, QStringLiteral("oversize"), &error);
    options.unplugAfterMs = wholeNumber(parser, QStringLiteral("unplug-after"), &error);
    options.replugAfterMs = wholeNumber(parser, QStringLiteral("replug-after"), &error);
    options.flapEveryMs = wholeNumber(parser, QStringLiteral("flap-every"), &error);
    options.faultsEndAfterMs = wholeNumber(parser, QStringLiteral("faults-end-after"), &error);
    options.settings = parser.values(QStringLiteral("setting"));
    if (parser.isSet(QStringLiteral("ch2"))) {
        const QString source = parser.value(QStringLiteral("ch2"));
        const QString what = source.section(QLatin1Char(':'), 0, 0);
        const QString number = source.section(QLatin1Char(':'), 1);
        bool ok = false;
        if (source == QLatin1String("calibrator")) {
            options.ch2 = DemoOptions::Ch2::Calibrator;
        } else if (what == QLatin1String("shifted")) {
            options.ch2 = DemoOptions::Ch2::Shifted;
            options.ch2PhaseDegrees = number.toDouble(&ok);
            if (!ok || !std::isfinite(options.ch2PhaseDegrees))
                error = QStringLiteral("--ch2 shifted:DEGREES wants a number of degrees");
        } else if (what == QLatin1String("harmonic")) {
            options.ch2 = DemoOptions::Ch2::Harmonic;
            options.ch2Harmonic = number.toInt(&ok);
            if (!ok || options.ch2Harmonic < 1 || options.ch2Harmonic > 100)
                error = QStringLiteral("--ch2 harmonic:N wants a whole number from 1 to 100");
        } else if (what == QLatin1String("lowpass") || what == QLatin1String("highpass")) {
            options.ch2 = DemoOptions::Ch2::Network;
            const std::optional<emu::Network> network = networkFromText(source);
            if (network) {
                options.ch2Network = *network;
            } else {
                error = QStringLiteral("--ch2 %1:FC wants a corner frequency in hertz above 0")
                            .arg(what);
            }
        } else if (what == QLatin1String("bandpass")) {
            options.ch2 = DemoOptions::Ch2::Network;
            const std::optional<emu::Network> network = networkFromText(source);
            if (network) {
                options.ch2Network = *network;
            } else {
                error = QStringLiteral("--ch2 bandpass:F0:Q wants a centre frequency in hertz "
                                       "above 0 and a quality factor above 0");
            }
        } else {
            error = QStringLiteral("--ch2 takes calibrator, shifted:DEGREES, harmonic:N, "
                                   "lowpass:FC, highpass:FC or bandpass:F0:Q, not \"%1\"")
                        .arg(source);
        }
    }
    if (parser.isSet(QStringLiteral("noise"))) {
        bool ok = false;
        options.noiseRmsVolts = parser.value(QStringLiteral("noise")).toDouble(&ok);
        if (!ok || !(options.noiseRmsVolts >= 0) || !std::isfinite(options.noiseRmsVolts))
            error = QStringLiteral("--noise wants volts RMS, a number from 0 up");
    }
    if (parser.isSet(QStringLiteral("glitch-every"))) {
        const std::optional<int> ms =
            glitchIntervalMs(parser.value(QStringLiteral("glitch-every")));
        if (ms) {
            options.glitchEveryMs = *ms;
        } else {
            error = QStringLiteral("--glitch-every wants seconds, a number from 0.001 to %1, not "
                                   "\"%2\"")
                        .arg(kLongestGlitchIntervalSeconds)
                        .arg(parser.value(QStringLiteral("glitch-every")));
        }
    }
    if (error.isEmpty())
        error = cableError(options);
    if (!error.isEmpty()) {
        result.message = error;
        return result;
    }
    if (split >= 0)
        options.larkvaneArguments = arguments.mid(split + 1);
    result.options = options;
    return result;
}

} // namespace demo
