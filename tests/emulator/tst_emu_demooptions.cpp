// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The demo launcher's --ch2: each cabling it takes, with its numbers, and the exact error for
// each value it does not (a number missing, 0, below 0, not finite, not a number, one too
// many, a circuit it does not know); and the help names every form.

#include "demooptions.h"

#include <QTest>

using demo::DemoOptions;
using emu::Network;

Q_DECLARE_METATYPE(emu::Network)
Q_DECLARE_METATYPE(demo::DemoOptions::Ch2)

namespace {

demo::ParsedCommandLine parseCh2(const QString &value)
{
    return demo::parseCommandLine(
        {QStringLiteral("larkvane-demo"), QStringLiteral("--ch2"), value});
}

QString kindName(Network::Kind kind)
{
    switch (kind) {
    case Network::Kind::LowPass:
        return QStringLiteral("low-pass");
    case Network::Kind::HighPass:
        return QStringLiteral("high-pass");
    case Network::Kind::BandPass:
        return QStringLiteral("band-pass");
    }
    return {};
}

} // namespace

class EmuDemoOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void ch2TakesItsSources_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<DemoOptions::Ch2>("ch2");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("harmonic");
        QTest::addColumn<Network>("network");
        const Network none;
        QTest::newRow("calibrator")
            << "calibrator" << DemoOptions::Ch2::Calibrator << 90.0 << 2 << none;
        QTest::newRow("shifted:45")
            << "shifted:45" << DemoOptions::Ch2::Shifted << 45.0 << 2 << none;
        QTest::newRow("harmonic:3")
            << "harmonic:3" << DemoOptions::Ch2::Harmonic << 90.0 << 3 << none;
        QTest::newRow("lowpass:1000")
            << "lowpass:1000" << DemoOptions::Ch2::Network << 90.0 << 2 << Network::lowPass(1000);
        QTest::newRow("lowpass:2.5e3")
            << "lowpass:2.5e3" << DemoOptions::Ch2::Network << 90.0 << 2 << Network::lowPass(2500);
        QTest::newRow("lowpass:0.5")
            << "lowpass:0.5" << DemoOptions::Ch2::Network << 90.0 << 2 << Network::lowPass(0.5);
        QTest::newRow("highpass:50")
            << "highpass:50" << DemoOptions::Ch2::Network << 90.0 << 2 << Network::highPass(50);
        QTest::newRow("bandpass:10000:2") << "bandpass:10000:2" << DemoOptions::Ch2::Network << 90.0
                                          << 2 << Network::bandPass(10000, 2);
        QTest::newRow("bandpass:1e6:0.5") << "bandpass:1e6:0.5" << DemoOptions::Ch2::Network << 90.0
                                          << 2 << Network::bandPass(1e6, 0.5);
    }
    void ch2TakesItsSources()
    {
        QFETCH(QString, value);
        QFETCH(DemoOptions::Ch2, ch2);
        QFETCH(double, degrees);
        QFETCH(int, harmonic);
        QFETCH(Network, network);
        const demo::ParsedCommandLine parsed = parseCh2(value);
        QVERIFY2(parsed.options, qPrintable(QStringLiteral("refused: ") + parsed.message));
        QCOMPARE(parsed.options->ch2, ch2);
        QCOMPARE(parsed.options->ch2PhaseDegrees, degrees);
        QCOMPARE(parsed.options->ch2Harmonic, harmonic);
        if (ch2 != DemoOptions::Ch2::Network)
            return;
        const Network &taken = parsed.options->ch2Network;
        QCOMPARE(kindName(taken.kind), kindName(network.kind));
        QCOMPARE(taken.frequencyHz, network.frequencyHz);
        if (network.kind == Network::Kind::BandPass)
            QCOMPARE(taken.q, network.q);
        QVERIFY2(taken.isValid(), "a network the model would refuse");
    }

    void ch2RefusesWhatItCannotTake_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString lowPass =
            QStringLiteral("--ch2 lowpass:FC wants a corner frequency in hertz above 0");
        const QString highPass =
            QStringLiteral("--ch2 highpass:FC wants a corner frequency in hertz above 0");
        const QString bandPass = QStringLiteral("--ch2 bandpass:F0:Q wants a centre frequency "
                                                "in hertz above 0 and a quality factor above 0");
        const auto unknown = [](const char *value) {
            return QStringLiteral("--ch2 takes calibrator, shifted:DEGREES, harmonic:N, "
                                  "lowpass:FC, highpass:FC or bandpass:F0:Q, not \"%1\"")
                .arg(QLatin1String(value));
        };
        QTest::newRow("lowpass without a number") << "lowpass" << lowPass;
        QTest::newRow("lowpass: empty") << "lowpass:" << lowPass;
        QTest::newRow("lowpass:0") << "lowpass:0" << lowPass;
        QTest::newRow("lowpass:-1000") << "lowpass:-1000" << lowPass;
        QTest::newRow("lowpass:abc") << "lowpass:abc" << lowPass;
        QTest::newRow("lowpass:1kHz") << "lowpass:1kHz" << lowPass;
        QTest::newRow("lowpass:inf") << "lowpass:inf" << lowPass;
        QTest::newRow("lowpass:nan") << "lowpass:nan" << lowPass;
        QTest::newRow("lowpass:1e400") << "lowpass:1e400" << lowPass;
        QTest::newRow("lowpass:1000:2") << "lowpass:1000:2" << lowPass;
        QTest::newRow("highpass:0") << "highpass:0" << highPass;
        QTest::newRow("highpass:-5") << "highpass:-5" << highPass;
        QTest::newRow("highpass:x") << "highpass:x" << highPass;
        QTest::newRow("bandpass without Q") << "bandpass:1000" << bandPass;
        QTest::newRow("bandpass with Q empty") << "bandpass:1000:" << bandPass;
        QTest::newRow("bandpass:0:2") << "bandpass:0:2" << bandPass;
        QTest::newRow("bandpass:-1000:2") << "bandpass:-1000:2" << bandPass;
        QTest::newRow("bandpass:1000:0") << "bandpass:1000:0" << bandPass;
        QTest::newRow("bandpass:1000:-2") << "bandpass:1000:-2" << bandPass;
        QTest::newRow("bandpass:1000:inf") << "bandpass:1000:inf" << bandPass;
        QTest::newRow("bandpass:nan:2") << "bandpass:nan:2" << bandPass;
        QTest::newRow("bandpass:1000:2:3") << "bandpass:1000:2:3" << bandPass;
        QTest::newRow("shifted:x") << "shifted:x"
                                   << QStringLiteral("--ch2 shifted:DEGREES wants a number of "
                                                     "degrees");
        QTest::newRow("harmonic:0") << "harmonic:0"
                                    << QStringLiteral("--ch2 harmonic:N wants a whole number "
                                                      "from 1 to 100");
        QTest::newRow("notch:1000") << "notch:1000" << unknown("notch:1000");
        QTest::newRow("LowPass:1000") << "LowPass:1000" << unknown("LowPass:1000");
        QTest::newRow("empty") << "" << unknown("");
    }
    void ch2RefusesWhatItCannotTake()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        const demo::ParsedCommandLine parsed = parseCh2(value);
        QVERIFY2(!parsed.options, qPrintable(QStringLiteral("took \"%1\"").arg(value)));
        QCOMPARE(parsed.message, message);
    }

    void helpNamesEveryCh2Source()
    {
        const demo::ParsedCommandLine parsed =
            demo::parseCommandLine({QStringLiteral("larkvane-demo"), QStringLiteral("--help")});
        QVERIFY(parsed.helpRequested);
        for (const char *form : {"calibrator", "shifted:DEGREES", "harmonic:N", "lowpass:FC",
                                 "highpass:FC", "bandpass:F0:Q"}) {
            QVERIFY2(parsed.message.contains(QLatin1String(form)),
                     qPrintable(QStringLiteral("the help does not name %1").arg(form)));
        }
    }
};

QTEST_GUILESS_MAIN(EmuDemoOptionsTest)
#include "tst_emu_demooptions.moc"
