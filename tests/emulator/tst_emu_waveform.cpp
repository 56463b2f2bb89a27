// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The waveforms and the trigger: 604-byte answers whose samples follow the vertical settings
// and the generator, pictures locked to the trigger edge at the screen centre (moved by the
// horizontal offset), free-running pictures that drift, and the run status of each sweep.

#include "modelprobe.h"

#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

using emu::InstrumentModel;
using modelprobe::applySettings;
using modelprobe::runStatus;
using modelprobe::trace;

namespace {

// Noise is up to two units per sample; two captures may differ by twice that.
constexpr int kNoise = 2;

// Settings that keep the trigger from ever firing: the level lies above the 1 V peak of the
// power-on sine.
const QByteArray kUnreachableLevel = ":TRIGger:SINGle:EDGE:LEVel 5V";

int largestDifference(const std::vector<int> &a, const std::vector<int> &b)
{
    int largest = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// Where a straight line fitted to the samples around `index` crosses `level`, and its
// slope: noise averages out, so the crossing is found to a fraction of a sample.
struct Crossing
{
    double position;
    double slope;
};

Crossing fittedCrossing(const std::vector<int> &samples, int index, double level)
{
    constexpr int kHalfWidth = 8;
    double sum = 0;
    double weighted = 0;
    double squares = 0;
    for (int x = -kHalfWidth; x <= kHalfWidth; ++x) {
        sum += samples[index + x];
        weighted += x * samples[index + x];
        squares += x * x;
    }
    const double mean = sum / (2 * kHalfWidth + 1);
    const double slope = weighted / squares;
    return {index + (level - mean) / slope, slope};
}

} // namespace

class TestWaveform : public QObject
{
    Q_OBJECT

private slots:
    void answerIsPrefixedSamples();
    void traceSpan_data();
    void traceSpan();
    void inversionMirrorsTheTrace();
    void everyFunctionSwingsFullScale_data();
    void everyFunctionSwingsFullScale();
    void functionsDrawDifferentShapes();
    void timeBaseSetsPeriodsOnScreen_data();
    void timeBaseSetsPeriodsOnScreen();
    void triggerEdgeSitsAtScreenCentre_data();
    void triggerEdgeSitsAtScreenCentre();
    void triggeredPictureStandsStill();
    void untriggeredPictureDrifts();
    void runStatusFollowsSweep_data();
    void runStatusFollowsSweep();
    void singleSweepFreezesItsPicture();
    void normalSweepKeepsTheLastTriggeredPicture();
};

void TestWaveform::answerIsPrefixedSamples()
{
    InstrumentModel model;
    for (const QByteArray query : {":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"}) {
        const QByteArray answer = model.handleCommand(query).data;
        QCOMPARE(answer.size(), 604);
        QCOMPARE(qFromLittleEndian<quint32>(answer.constData()), quint32(600));
    }
}

void TestWaveform::traceSpan_data()
{
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("tolerance");

    // Power-on: CH1 shows the generator's 2 Vpp sine, CH2 the 0 to 2 V calibration square,
    // both at 1 V per division (25 units).
    QTest::newRow("CH1 sine") << QByteArrayList{} << 1 << -25 << 25 << kNoise + 1;
    QTest::newRow("CH1 at 500 mV/div")
        << QByteArrayList{":CH1:SCALe 500mV"} << 1 << -50 << 50 << kNoise + 1;
    QTest::newRow("probe keeps the trace")
        << QByteArrayList{":CH1:PROBe 10X"} << 1 << -25 << 25 << kNoise + 1;
    QTest::newRow("probe then scale clips")
        << QByteArrayList{":CH1:PROBe 10X", ":CH1:SCALe 1.0V"} << 1 << -128 << 127 << 0;
    QTest::newRow("channel offset in divisions")
        << QByteArrayList{":CH1:OFFSet 2"} << 1 << 25 << 75 << kNoise + 1;
    QTest::newRow("generator amplitude")
        << QByteArrayList{":FUNCtion:AMPLitude 4"} << 1 << -50 << 50 << kNoise + 1;
    QTest::newRow("generator offset, DC coupled")
        << QByteArrayList{":FUNCtion:OFFSet 1", ":TRIGger:SINGle:EDGE:LEVel 1V"} << 1 << 0 << 50
        << kNoise + 1;
    QTest::newRow("generator offset, AC coupled")
        << QByteArrayList{":FUNCtion:OFFSet 1", ":CH1:COUPling AC"} << 1 << -25 << 25 << kNoise + 1;
    QTest::newRow("generator off") << QByteArrayList{":CHAN OFF"} << 1 << 0 << 0 << kNoise;
    QTest::newRow("grounded input is a clean line")
        << QByteArrayList{":CH1:COUPling GND", ":CH1:OFFSet -2"} << 1 << -50 << -50 << 0;
    QTest::newRow("channel switched off") << QByteArrayList{":CH1:DISPlay OFF"} << 1 << 0 << 0 << 0;
    QTest::newRow("slow time base shows the envelope")
        << QByteArrayList{":HORIzontal:SCALe 1.0s"} << 1 << -25 << 25 << kNoise + 1;
    QTest::newRow("CH2 calibrator") << QByteArrayList{} << 2 << 0 << 50 << kNoise;
    QTest::newRow("CH2 calibrator, AC coupled")
        << QByteArrayList{":CH2:COUPling AC"} << 2 << -25 << 25 << kNoise;
    QTest::newRow("CH2 inverted") << QByteArrayList{":CH2:INVErse ON"} << 2 << -50 << 0 << kNoise;
    QTest::newRow("CH2 at 200 mV/div clips")
        << QByteArrayList{":CH2:SCALe 200mV"} << 2 << 0 << 127 << kNoise;
    QTest::newRow("CH2 switched off") << QByteArrayList{":CH2:DISPlay OFF"} << 2 << 0 << 0 << 0;
    QTest::newRow("CH2 untouched by the generator")
        << QByteArrayList{":CHAN OFF"} << 2 << 0 << 50 << kNoise;
}

void TestWaveform::traceSpan()
{
    QFETCH(QByteArrayList, settings);
    QFETCH(int, channel);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, tolerance);

    InstrumentModel model;
    QVERIFY(applySettings(model, settings));
    const std::vector<int> samples = trace(model, channel);
    QCOMPARE(samples.size(), size_t(600));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    QVERIFY2(std::abs(*low - lowest) <= tolerance, qPrintable(QString::number(*low)));
    QVERIFY2(std::abs(*high - highest) <= tolerance, qPrintable(QString::number(*high)));
}

void TestWaveform::inversionMirrorsTheTrace()
{
    // The trigger works on the input signal, so the inverted picture keeps its phase.
    InstrumentModel model;
    const std::vector<int> upright = trace(model, 1);
    QVERIFY(applySettings(model, {":CH1:INVErse ON"}));
    std::vector<int> inverted = trace(model, 1);
    QCOMPARE(inverted.size(), upright.size());
    std::transform(inverted.begin(), inverted.end(), inverted.begin(), std::negate<int>());
    QVERIFY(largestDifference(upright, inverted) <= 2 * kNoise);
    QVERIFY(*std::max_element(upright.begin(), upright.end()) > 20);
}

void TestWaveform::everyFunctionSwingsFullScale_data()
{
    QTest::addColumn<QByteArray>("function");
    for (const char *name : {"SINE", "SQUARE", "RAMP", "PULSE", "AmpALT", "AttALT", "StairDn",
                             "StairUD", "StairUp", "Besselj", "Bessely", "Sinc"})
        QTest::newRow(name) << QByteArray(name);
}

void TestWaveform::everyFunctionSwingsFullScale()
{
    // Six periods on screen; the amplitude is peak to peak, 2 V = 50 units at 1 V/div.
    QFETCH(QByteArray, function);

    InstrumentModel model;
    QVERIFY(applySettings(model, {":FUNC " + function}));
    const std::vector<int> samples = trace(model, 1);
    QCOMPARE(samples.size(), size_t(600));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    QVERIFY2(std::abs(*low + 25) <= kNoise + 2, qPrintable(QString::number(*low)));
    QVERIFY2(std::abs(*high - 25) <= kNoise + 2, qPrintable(QString::number(*high)));
}

void TestWaveform::functionsDrawDifferentShapes()
{
    const QByteArrayList functions{"SINE",    "SQUARE",  "RAMP",    "PULSE",   "AmpALT",  "AttALT",
                                   "StairDn", "StairUD", "StairUp", "Besselj", "Bessely", "Sinc"};
    InstrumentModel model;
    std::vector<std::vector<int>> traces;
    for (const QByteArray &function : functions) {
        QVERIFY(applySettings(model, {":FUNC " + function}));
        traces.push_back(trace(model, 1));
    }
    for (size_t a = 0; a < traces.size(); ++a) {
        for (size_t b = a + 1; b < traces.size(); ++b) {
            QVERIFY2(largestDifference(traces[a], traces[b]) > 4 * kNoise,
                     functions[a] + " looks like " + functions[b]);
        }
    }
}

void TestWaveform::timeBaseSetsPeriodsOnScreen_data()
{
    QTest::addColumn<QByteArray>("timebase");
    QTest::addColumn<QByteArray>("frequency");
    QTest::addColumn<int>("periods");

    // Twelve divisions: periods on screen = 12 x time base x frequency.
    QTest::newRow("500us, 1 kHz") << QByteArray("500us") << QByteArray("1000") << 6;
    QTest::newRow("1.0ms, 1 kHz") << QByteArray("1.0ms") << QByteArray("1000") << 12;
    QTest::newRow("200us, 2.5 kHz") << QByteArray("200us") << QByteArray("2500") << 6;
    QTest::newRow("5.0us, 100 kHz") << QByteArray("5.0us") << QByteArray("100000") << 6;
    QTest::newRow("50ns, 1 MHz") << QByteArray("50ns") << QByteArray("1e+06") << 0;
    QTest::newRow("20ms, 50 Hz") << QByteArray("20ms") << QByteArray("50") << 12;
}

void TestWaveform::timeBaseSetsPeriodsOnScreen()
{
    QFETCH(QByteArray, timebase);
    QFETCH(QByteArray, frequency);
    QFETCH(int, periods);

    InstrumentModel model;
    QVERIFY(applySettings(model,
                          {":HORIzontal:SCALe " + timebase, ":FUNCtion:FREQuency " + frequency}));
    const std::vector<int> samples = trace(model, 1);
    QCOMPARE(samples.size(), size_t(600));
    // Rising passages from below -10 to above +10 units, so noise cannot add any.
    int rising = 0;
    bool below = samples.front() < -10;
    for (const int sample : samples) {
        if (below && sample > 10) {
            ++rising;
            below = false;
        } else if (sample < -10) {
            below = true;
        }
    }
    QVERIFY2(std::abs(rising - periods) <= 1, qPrintable(QString::number(rising)));
}

void TestWaveform::triggerEdgeSitsAtScreenCentre_data()
{
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("levelUnits");
    QTest::addColumn<bool>("rising");

    QTest::newRow("rising at the centre") << QByteArrayList{} << 1 << 300 << 0.0 << true;
    QTest::newRow("falling at the centre")
        << QByteArrayList{":TRIGger:SINGle:EDGe FALL"} << 1 << 300 << 0.0 << false;
    QTest::newRow("level 0.5 V") << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel 0.5V"} << 1 << 300
                                 << 12.5 << true;
    QTest::newRow("level at the probe tip")
        << QByteArrayList{":CH1:PROBe 10X", ":TRIGger:SINGle:EDGE:LEVel 5V"} << 1 << 300 << 12.5
        << true;
    // A 100 Hz sine has one rising edge on a 6 ms screen, so a misplaced edge cannot hide
    // behind another period's.
    QTest::newRow("offset -2 div moves the edge right")
        << QByteArrayList{":FUNCtion:FREQuency 100", ":CH1:SCALe 100mV", ":HORIzontal:OFFset -2"}
        << 1 << 400 << 0.0 << true;
    QTest::newRow("offset 3 div moves the edge left")
        << QByteArrayList{":FUNCtion:FREQuency 100", ":CH1:SCALe 100mV", ":HORIzontal:OFFset 3"}
        << 1 << 150 << 0.0 << true;
    QTest::newRow("AC trigger coupling")
        << QByteArrayList{":FUNCtion:OFFSet 1", ":TRIGger:SINGle:COUPling AC"} << 1 << 300 << 25.0
        << true;
    QTest::newRow("calibrator rising")
        << QByteArrayList{":TRIGger:SINGle:SOURce CH2", ":TRIGger:SINGle:EDGE:LEVel 1V"} << 2 << 300
        << 25.0 << true;
    QTest::newRow("calibrator falling")
        << QByteArrayList{":TRIGger:SINGle:SOURce CH2", ":TRIGger:SINGle:EDGE:LEVel 1V",
                          ":TRIGger:SINGle:EDGe FALL"}
        << 2 << 300 << 25.0 << false;
}

void TestWaveform::triggerEdgeSitsAtScreenCentre()
{
    QFETCH(QByteArrayList, settings);
    QFETCH(int, channel);
    QFETCH(int, index);
    QFETCH(double, levelUnits);
    QFETCH(bool, rising);

    InstrumentModel model;
    QVERIFY(applySettings(model, settings));
    QCOMPARE(runStatus(model), QStringLiteral("TRIG'D"));
    const std::vector<int> samples = trace(model, channel);
    QCOMPARE(samples.size(), size_t(600));
    const Crossing crossing = fittedCrossing(samples, index, levelUnits);
    QCOMPARE(crossing.slope > 0, rising);
    QVERIFY2(std::fabs(crossing.position - index) <= 1.0,
             qPrintable(QString::number(crossing.position)));
}

void TestWaveform::triggeredPictureStandsStill()
{
    InstrumentModel model;
    const std::vector<int> first = trace(model, 1);
    QThread::msleep(30); // later than the next frame
    const std::vector<int> second = trace(model, 1);
    QCOMPARE(second.size(), size_t(600));
    QVERIFY(largestDifference(first, second) <= 2 * kNoise);
    QCOMPARE(runStatus(model), QStringLiteral("TRIG'D"));
}

void TestWaveform::untriggeredPictureDrifts()
{
    // A 1 Hz sine over 1.2 s of screen moves a tenth of a period in 100 ms.
    InstrumentModel model;
    QVERIFY(applySettings(model,
                          {":FUNCtion:FREQuency 1", ":HORIzontal:SCALe 100ms", kUnreachableLevel}));
    const std::vector<int> first = trace(model, 1);
    QThread::msleep(100);
    const std::vector<int> second = trace(model, 1);
    QCOMPARE(runStatus(model), QStringLiteral("AUTO"));
    QVERIFY(largestDifference(first, second) > 4 * kNoise);
}

void TestWaveform::runStatusFollowsSweep_data()
{
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<QString>("status");

    QTest::newRow("auto, edge found") << QByteArrayList{} << "TRIG'D";
    QTest::newRow("auto, no edge") << QByteArrayList{kUnreachableLevel} << "AUTO";
    QTest::newRow("normal, edge found") << QByteArrayList{":TRIGger:SINGle:SWEep NORM"} << "TRIG'D";
    QTest::newRow("normal, no edge")
        << QByteArrayList{":TRIGger:SINGle:SWEep NORM", kUnreachableLevel} << "WAIT";
    QTest::newRow("single, edge found") << QByteArrayList{":TRIGger:SINGle:SWEep SING"} << "STOP";
    QTest::newRow("single, no edge")
        << QByteArrayList{":TRIGger:SINGle:SWEep SING", kUnreachableLevel} << "WAIT";
    QTest::newRow("falling edge of a sine")
        << QByteArrayList{":TRIGger:SINGle:EDGe FALL"} << "TRIG'D";
    QTest::newRow("source grounded") << QByteArrayList{":CH1:COUPling GND"} << "AUTO";
    QTest::newRow("generator off") << QByteArrayList{":CHAN OFF"} << "AUTO";
    QTest::newRow("level within the calibrator")
        << QByteArrayList{":TRIGger:SINGle:SOURce CH2", ":TRIGger:SINGle:EDGE:LEVel 1.5V"}
        << "TRIG'D";
    QTest::newRow("level above the calibrator")
        << QByteArrayList{":TRIGger:SINGle:SOURce CH2", ":TRIGger:SINGle:EDGE:LEVel 2.5V"}
        << "AUTO";
    QTest::newRow("level reached only through the probe factor")
        << QByteArrayList{":CH1:PROBe 10X", kUnreachableLevel} << "TRIG'D";
}

void TestWaveform::runStatusFollowsSweep()
{
    QFETCH(QByteArrayList, settings);
    QFETCH(QString, status);

    InstrumentModel model;
    QVERIFY(applySettings(model, settings));
    QCOMPARE(runStatus(model), status);
}

void TestWaveform::singleSweepFreezesItsPicture()
{
    InstrumentModel model;
    QVERIFY(applySettings(model, {":TRIGger:SINGle:SWEep SING", kUnreachableLevel}));
    QCOMPARE(runStatus(model), QStringLiteral("WAIT"));

    QVERIFY(applySettings(model, {":TRIGger:SINGle:EDGE:LEVel 0V"}));
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));
    const std::vector<int> captured = trace(model, 1);

    QVERIFY(applySettings(model, {":FUNCtion:AMPLitude 4"}));
    QThread::msleep(30);
    QCOMPARE(trace(model, 1), captured);
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));

    // Setting the sweep again arms a new single acquisition, which sees the new amplitude.
    QVERIFY(applySettings(model, {":TRIGger:SINGle:SWEep SING"}));
    const std::vector<int> rearmed = trace(model, 1);
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));
    QVERIFY(*std::max_element(rearmed.begin(), rearmed.end()) >= 50 - kNoise);
}

void TestWaveform::normalSweepKeepsTheLastTriggeredPicture()
{
    InstrumentModel model;
    QVERIFY(applySettings(model, {":TRIGger:SINGle:SWEep NORM"}));
    QCOMPARE(runStatus(model), QStringLiteral("TRIG'D"));
    const std::vector<int> triggered = trace(model, 1);

    QVERIFY(applySettings(model, {":CHAN OFF"}));
    QCOMPARE(runStatus(model), QStringLiteral("WAIT"));
    QCOMPARE(trace(model, 1), triggered);

    QVERIFY(applySettings(model, {":CHAN ON"}));
    QCOMPARE(runStatus(model), QStringLiteral("TRIG'D"));
}

QTEST_GUILESS_MAIN(TestWaveform)
#include "tst_emu_waveform.moc"
