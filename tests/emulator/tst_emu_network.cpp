// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// CH2 on the generator through a network of known response: a sine comes out with the
// network's gain and phase at its frequency, below, at and above the corner and up to the
// generator's 1 MHz; a square far above a low-pass's corner as the RC's near-triangle; the
// mean with the gain at 0 Hz; and the trigger, both couplings, the added noise and
// the envelope of a fast signal work on the filtered signal as on any other. Every expected
// figure is worked out here from the circuits' closed forms, never from the model's code.
//
// The generator gives 4 Vpp (2 V amplitude), drawn at 500mV per division: 100 units of
// amplitude. A sample lies within 2.5 units of the closed form (up to two units of the
// instrument's own noise, half a unit of rounding); CH1's rising edge through 0 V, where the
// trigger puts it, is the time origin at the screen centre.

#include "instrumentmodel.h"
#include "modelprobe.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>

using emu::Network;
using modelprobe::applySettings;
using modelprobe::trace;

Q_DECLARE_METATYPE(emu::Network)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 600;
constexpr int kCentre = kSamples / 2;
constexpr double kSamplesPerDivision = 50;
constexpr double kUnitsPerDivision = 25;
constexpr double kAmplitudeVolts = 2;
constexpr double kVoltsPerDivision = 0.5;
constexpr double kUnitsPerVolt = kUnitsPerDivision / kVoltsPerDivision;
// Own noise and rounding: the furthest a sample may lie from the voltage it shows.
constexpr double kSampleTolerance = 2.5 + 1e-9;

// H(j f) from the circuits' textbook forms.
std::complex<double> response(const Network &network, double hz)
{
    const std::complex<double> j(0, 1);
    const double x = hz / network.frequencyHz;
    switch (network.kind) {
    case Network::Kind::LowPass:
        return 1.0 / (1.0 + j * x);
    case Network::Kind::HighPass:
        return (j * x) / (1.0 + j * x);
    case Network::Kind::BandPass:
        return (j * x / network.q) / (1.0 - x * x + j * x / network.q);
    }
    return 0;
}

double degrees(double radians)
{
    return radians * 180 / kPi;
}

// Into (-180, 180].
double wrappedDegrees(double value)
{
    value = std::fmod(value, 360.0);
    if (value <= -180)
        value += 360;
    if (value > 180)
        value -= 360;
    return value;
}

double secondsPerDivision(const QByteArray &timebase)
{
    const QByteArray digits = timebase.chopped(2);
    const QByteArray unit = timebase.right(2);
    const double scale = unit == "ms" ? 1e-3 : unit == "us" ? 1e-6 : 1e-9;
    return digits.toDouble() * scale;
}

// Seconds of sample `index` after the screen centre.
double sampleTime(int index, double secondsPerDiv)
{
    return (index - kCentre) * secondsPerDiv / kSamplesPerDivision;
}

struct SineFit
{
    double amplitude = 0; // units
    double phase = 0;     // radians, of R sin(w t + phase)
    double mean = 0;      // units
};

// Least squares of a sin(w t) + b cos(w t) + c over the whole trace, at the known frequency.
SineFit fitSine(const std::vector<int> &samples, double hz, double secondsPerDiv)
{
    double m[3][4] = {};
    for (int i = 0; i < int(samples.size()); ++i) {
        const double angle = 2 * kPi * hz * sampleTime(i, secondsPerDiv);
        const double row[3] = {std::sin(angle), std::cos(angle), 1};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += row[r] * row[c];
            m[r][3] += row[r] * samples[std::size_t(i)];
        }
    }
    // Gauss-Jordan on the 3x3 normal equations (well conditioned over a few periods).
    for (int pivot = 0; pivot < 3; ++pivot) {
        for (int r = 0; r < 3; ++r) {
            if (r == pivot)
                continue;
            const double factor = m[r][pivot] / m[pivot][pivot];
            for (int c = pivot; c < 4; ++c)
                m[r][c] -= factor * m[pivot][c];
        }
    }
    const double a = m[0][3] / m[0][0];
    const double b = m[1][3] / m[1][1];
    return {std::hypot(a, b), std::atan2(b, a), m[2][3] / m[2][2]};
}

// The largest gap between the trace and `expected` (volts at a time after the centre), and
// where; a message that says so.
QString furthestSample(const std::vector<int> &samples, double secondsPerDiv,
                       const std::function<double(double)> &expectedVolts, double tolerance)
{
    double worst = -1;
    int where = 0;
    for (int i = 0; i < int(samples.size()); ++i) {
        const double gap = std::fabs(samples[std::size_t(i)] -
                                     kUnitsPerVolt * expectedVolts(sampleTime(i, secondsPerDiv)));
        if (gap > worst) {
            worst = gap;
            where = i;
        }
    }
    if (worst <= tolerance)
        return {};
    return QStringLiteral("sample %1 is %2 units, the closed form %3 (%4 apart, at most %5)")
        .arg(where)
        .arg(samples[std::size_t(where)])
        .arg(kUnitsPerVolt * expectedVolts(sampleTime(where, secondsPerDiv)))
        .arg(worst)
        .arg(tolerance);
}

QByteArrayList sineSettings(double hz, const QByteArray &timebase)
{
    return {":FUNCtion SINE",
            ":FUNCtion:FREQuency " + QByteArray::number(hz, 'g', 12),
            ":FUNCtion:AMPLitude " + QByteArray::number(2 * kAmplitudeVolts),
            ":HORIzontal:SCALe " + timebase,
            ":CH1:SCALe 500mV",
            ":CH2:SCALe 500mV"};
}

} // namespace

class EmuNetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void sineGetsTheNetworksGainAndPhase_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QByteArray>("timebase");
        const Network lowPass = Network::lowPass(1000);
        const Network highPass = Network::highPass(1000);
        const Network bandPass = Network::bandPass(10000, 2);
        QTest::newRow("low-pass 1 kHz, at 100 Hz") << lowPass << 100.0 << QByteArray("5.0ms");
        QTest::newRow("low-pass 1 kHz, at 1 kHz") << lowPass << 1000.0 << QByteArray("500us");
        QTest::newRow("low-pass 1 kHz, at 10 kHz") << lowPass << 10000.0 << QByteArray("50us");
        QTest::newRow("high-pass 1 kHz, at 100 Hz") << highPass << 100.0 << QByteArray("5.0ms");
        QTest::newRow("high-pass 1 kHz, at 1 kHz") << highPass << 1000.0 << QByteArray("500us");
        QTest::newRow("high-pass 1 kHz, at 10 kHz") << highPass << 10000.0 << QByteArray("50us");
        QTest::newRow("band-pass 10 kHz Q 2, at 2 kHz")
            << bandPass << 2000.0 << QByteArray("500us");
        QTest::newRow("band-pass 10 kHz Q 2, at 10 kHz")
            << bandPass << 10000.0 << QByteArray("50us");
        QTest::newRow("band-pass 10 kHz Q 2, at 50 kHz")
            << bandPass << 50000.0 << QByteArray("10us");
        QTest::newRow("band-pass 10 kHz Q 10, at 9 kHz")
            << Network::bandPass(10000, 10) << 9000.0 << QByteArray("50us");
        QTest::newRow("low-pass 200 kHz, at 1 MHz")
            << Network::lowPass(200e3) << 1e6 << QByteArray("500ns");
        QTest::newRow("high-pass 2 MHz, at 1 MHz")
            << Network::highPass(2e6) << 1e6 << QByteArray("500ns");
        QTest::newRow("band-pass 1 MHz Q 5, at 1 MHz")
            << Network::bandPass(1e6, 5) << 1e6 << QByteArray("500ns");
        QTest::newRow("band-pass 1 MHz Q 5, at 800 kHz")
            << Network::bandPass(1e6, 5) << 8e5 << QByteArray("500ns");
    }
    void sineGetsTheNetworksGainAndPhase()
    {
        QFETCH(Network, network);
        QFETCH(double, hz);
        QFETCH(QByteArray, timebase);
        emu::InstrumentModel model;
        QVERIFY(model.cableCh2ThroughNetwork(network));
        QVERIFY(applySettings(model, sineSettings(hz, timebase)));
        const std::vector<int> ch1 = trace(model, 1);
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch1.size(), std::size_t(kSamples));
        QCOMPARE(ch2.size(), std::size_t(kSamples));

        const double secondsPerDiv = secondsPerDivision(timebase);
        const std::complex<double> h = response(network, hz);
        const SineFit generator = fitSine(ch1, hz, secondsPerDiv);
        const SineFit filtered = fitSine(ch2, hz, secondsPerDiv);
        const double fullUnits = kAmplitudeVolts * kUnitsPerVolt;
        QVERIFY2(std::fabs(generator.amplitude - fullUnits) <= 1,
                 qPrintable(QStringLiteral("CH1 swings %1 units, not %2")
                                .arg(generator.amplitude)
                                .arg(fullUnits)));
        const double expectedUnits = std::abs(h) * fullUnits;
        QVERIFY2(std::fabs(filtered.amplitude - expectedUnits) <= 1,
                 qPrintable(QStringLiteral("CH2 swings %1 units, the network's gain %2 makes it %3")
                                .arg(filtered.amplitude)
                                .arg(std::abs(h))
                                .arg(expectedUnits)));
        // The fit's scatter in phase grows as the amplitude shrinks: half a unit's worth.
        const double phaseTolerance = std::max(0.3, degrees(0.5 / expectedUnits));
        const double phase = wrappedDegrees(degrees(filtered.phase - generator.phase));
        QVERIFY2(std::fabs(wrappedDegrees(phase - degrees(std::arg(h)))) <= phaseTolerance,
                 qPrintable(QStringLiteral("CH2 is %1° from CH1, the network's phase is %2° "
                                           "(a lag is negative; at most %3° apart)")
                                .arg(phase)
                                .arg(degrees(std::arg(h)))
                                .arg(phaseTolerance)));
        // Sample by sample too: each one the sine at its own time, however few samples a
        // period has.
        const QString why = furthestSample(
            ch2, secondsPerDiv,
            [&](double t) {
                return kAmplitudeVolts * std::abs(h) * std::sin(2 * kPi * hz * t + std::arg(h));
            },
            kSampleTolerance);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // A square of period T through an RC low-pass (time constant tau) settles to exponential
    // segments between -Vp and +Vp, Vp = tanh(T / (4 tau)); far above the corner, a triangle.
    void squareThroughLowPassFollowsTheRcCurve_data()
    {
        QTest::addColumn<double>("cornerHz");
        QTest::addColumn<QByteArray>("ch2Scale");
        QTest::addColumn<double>("ch2VoltsPerDiv");
        QTest::newRow("ten times above the corner: a triangle")
            << 100.0 << QByteArray("100mV") << 0.1;
        QTest::newRow("at the corner: rounded") << 1000.0 << QByteArray("500mV") << 0.5;
    }
    void squareThroughLowPassFollowsTheRcCurve()
    {
        QFETCH(double, cornerHz);
        QFETCH(QByteArray, ch2Scale);
        QFETCH(double, ch2VoltsPerDiv);
        constexpr double hz = 1000;
        const QByteArray timebase = "500us";
        emu::InstrumentModel model;
        const Network network = Network::lowPass(cornerHz);
        QVERIFY(model.cableCh2ThroughNetwork(network));
        QByteArrayList settings = sineSettings(hz, timebase);
        settings[0] = ":FUNCtion SQUare";
        settings.last() = ":CH2:SCALe " + ch2Scale;
        QVERIFY(applySettings(model, settings));
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(kSamples));
        const double secondsPerDiv = secondsPerDivision(timebase);
        const double unitsPerVolt = kUnitsPerDivision / ch2VoltsPerDiv;
        // furthestSample() counts in units at 500mV per division.
        const double toCommonScale = unitsPerVolt / kUnitsPerVolt;

        // The square's series, +1 over the first half period: 4/(pi k) sin(2 pi k f t) for
        // odd k, each harmonic through H, up to the 50th as the instrument carries it.
        const auto harmonicSum = [&](double t) {
            double volts = 0;
            for (int k = 1; k <= 50; k += 2) {
                const std::complex<double> h = response(network, k * hz);
                volts += 4 / (kPi * k) * std::abs(h) * std::sin(2 * kPi * k * hz * t + std::arg(h));
            }
            return kAmplitudeVolts * volts * toCommonScale;
        };
        QString why = furthestSample(ch2, secondsPerDiv, harmonicSum, kSampleTolerance);
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("against the harmonic sum: ") + why));

        // The exact charge and discharge. The instrument leaves out the harmonics above the
        // 50th: at most the sum of their sizes apart (most at the corners of the curve).
        double leftOut = 0;
        for (int k = 51; k < 200000; k += 2)
            leftOut += 4 / (kPi * k) * std::abs(response(network, k * hz));
        leftOut *= kAmplitudeVolts * unitsPerVolt;
        const double periodOverTau = 2 * kPi * cornerHz / hz;
        const double peak = std::tanh(periodOverTau / 4);
        const auto rcCurve = [&](double t) {
            const double phase = t * hz - std::floor(t * hz);
            const double half = phase < 0.5 ? phase : phase - 0.5;
            const double rising = 1 - (1 + peak) * std::exp(-half * periodOverTau);
            return kAmplitudeVolts * (phase < 0.5 ? rising : -rising) * toCommonScale;
        };
        why = furthestSample(ch2, secondsPerDiv, rcCurve, kSampleTolerance + leftOut);
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("against the RC's curve: ") + why));
    }

    void meanGoesThroughTheGainAtZeroHertz_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<double>("amplitudeVpp");
        QTest::addColumn<double>("shapeMean"); // of the shape's -1..+1 height over a period
        QTest::addColumn<double>("gainAtZero");
        const Network lowPass = Network::lowPass(1000);
        const Network highPass = Network::highPass(1000);
        const Network bandPass = Network::bandPass(2000, 1);
        // A 20 % pulse: +1 for a fifth of the period, -1 for the rest.
        const double pulseMean = 0.2 - 0.8;
        QTest::newRow("low-pass, sine") << lowPass << QByteArray("SINE") << 2.0 << 0.0 << 1.0;
        QTest::newRow("high-pass, sine") << highPass << QByteArray("SINE") << 2.0 << 0.0 << 0.0;
        QTest::newRow("band-pass, sine") << bandPass << QByteArray("SINE") << 2.0 << 0.0 << 0.0;
        QTest::newRow("low-pass, 20 % pulse")
            << lowPass << QByteArray("PULSe") << 2.0 << pulseMean << 1.0;
        QTest::newRow("high-pass, 20 % pulse")
            << highPass << QByteArray("PULSe") << 2.0 << pulseMean << 0.0;
        QTest::newRow("band-pass, 20 % pulse")
            << bandPass << QByteArray("PULSe") << 2.0 << pulseMean << 0.0;
        QTest::newRow("low-pass, no swing") << lowPass << QByteArray("SINE") << 0.0 << 0.0 << 1.0;
        QTest::newRow("high-pass, no swing") << highPass << QByteArray("SINE") << 0.0 << 0.0 << 0.0;
        QTest::newRow("band-pass, no swing") << bandPass << QByteArray("SINE") << 0.0 << 0.0 << 0.0;
    }
    void meanGoesThroughTheGainAtZeroHertz()
    {
        QFETCH(Network, network);
        QFETCH(QByteArray, shape);
        QFETCH(double, amplitudeVpp);
        QFETCH(double, shapeMean);
        QFETCH(double, gainAtZero);
        constexpr double offsetVolts = 1; // 50 units: a constant that rounds to itself
        emu::InstrumentModel model;
        QVERIFY(model.cableCh2ThroughNetwork(network));
        // 1 kHz at 500us per division: six whole periods, over which the mean is exact.
        QVERIFY(applySettings(model, {":FUNCtion " + shape, ":FUNCtion:FREQuency 1000",
                                      ":FUNCtion:AMPLitude " + QByteArray::number(amplitudeVpp),
                                      ":FUNCtion:OFFSet " + QByteArray::number(offsetVolts),
                                      ":FUNCtion:WIDTh 0.0002", ":HORIzontal:SCALe 500us",
                                      ":CH1:SCALe 500mV", ":CH2:SCALe 500mV"}));
        const auto meanVolts = [](const std::vector<int> &samples) {
            double sum = 0;
            for (int v : samples)
                sum += v;
            return sum / double(samples.size()) / kUnitsPerVolt;
        };
        const std::vector<int> ch1 = trace(model, 1);
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(kSamples));
        const double generatorMean = offsetVolts + amplitudeVpp / 2 * shapeMean;
        // Noise averages out over 600 samples; rounding leaves at most half a unit.
        constexpr double tolerance = 0.6 / kUnitsPerVolt;
        QVERIFY2(std::fabs(meanVolts(ch1) - generatorMean) <= tolerance,
                 qPrintable(QStringLiteral("CH1's mean is %1 V, the generator's %2 V")
                                .arg(meanVolts(ch1))
                                .arg(generatorMean)));
        QVERIFY2(std::fabs(meanVolts(ch2) - gainAtZero * generatorMean) <= tolerance,
                 qPrintable(QStringLiteral("CH2's mean is %1 V, not %2 V (the generator's %3 V "
                                           "times the gain at 0 Hz, %4)")
                                .arg(meanVolts(ch2))
                                .arg(gainAtZero * generatorMean)
                                .arg(generatorMean)
                                .arg(gainAtZero)));
    }

    // The trigger on CH2 finds the filtered signal's own edge: with the mean `mean` it sees
    // and the amplitude a, the picture is mean + a sin(w t + theta) with the level crossed at
    // t = 0 the slope's way. The trace shows the channel's coupling, the trigger its own.
    void triggerAndCouplingsWorkOnTheFilteredSignal_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QByteArray>("timebase");
        QTest::addColumn<double>("offsetVolts");
        QTest::addColumn<QByteArray>("channelCoupling");
        QTest::addColumn<QByteArray>("triggerCoupling");
        QTest::addColumn<QByteArray>("slope");
        QTest::addColumn<double>("levelVolts");
        const Network lowPass = Network::lowPass(1000);
        QTest::newRow("low-pass at its corner, rising through 0 V")
            << lowPass << 1000.0 << QByteArray("500us") << 0.0 << QByteArray("DC")
            << QByteArray("DC") << QByteArray("RISE") << 0.0;
        QTest::newRow("high-pass at its corner takes the offset, rising through 0.5 V")
            << Network::highPass(1000) << 1000.0 << QByteArray("500us") << 1.0 << QByteArray("DC")
            << QByteArray("DC") << QByteArray("RISE") << 0.5;
        QTest::newRow("band-pass at its centre, falling through -0.5 V")
            << Network::bandPass(10000, 2) << 10000.0 << QByteArray("50us") << 0.0
            << QByteArray("DC") << QByteArray("DC") << QByteArray("FALL") << -0.5;
        QTest::newRow("low-pass keeps the offset, CH2 AC-coupled, rising through 0.3 V")
            << lowPass << 1000.0 << QByteArray("500us") << 1.0 << QByteArray("AC")
            << QByteArray("DC") << QByteArray("RISE") << 0.3;
        QTest::newRow("low-pass keeps the offset, trigger AC-coupled, falling through 0.2 V")
            << lowPass << 1000.0 << QByteArray("500us") << 1.0 << QByteArray("DC")
            << QByteArray("AC") << QByteArray("FALL") << 0.2;
        QTest::newRow("low-pass keeps the offset, rising through 1.5 V")
            << lowPass << 1000.0 << QByteArray("500us") << 1.0 << QByteArray("DC")
            << QByteArray("DC") << QByteArray("RISE") << 1.5;
        QTest::newRow("low-pass 200 kHz at 1 MHz, rising through 0.1 V")
            << Network::lowPass(200e3) << 1e6 << QByteArray("500ns") << 0.0 << QByteArray("DC")
            << QByteArray("DC") << QByteArray("RISE") << 0.1;
    }
    void triggerAndCouplingsWorkOnTheFilteredSignal()
    {
        QFETCH(Network, network);
        QFETCH(double, hz);
        QFETCH(QByteArray, timebase);
        QFETCH(double, offsetVolts);
        QFETCH(QByteArray, channelCoupling);
        QFETCH(QByteArray, triggerCoupling);
        QFETCH(QByteArray, slope);
        QFETCH(double, levelVolts);
        emu::InstrumentModel model;
        QVERIFY(model.cableCh2ThroughNetwork(network));
        QByteArrayList settings = sineSettings(hz, timebase);
        settings << ":FUNCtion:OFFSet " + QByteArray::number(offsetVolts)
                 << ":CH2:COUPling " + channelCoupling << ":TRIGger:SINGle:SOURce CH2"
                 << ":TRIGger:SINGle:COUPling " + triggerCoupling << ":TRIGger:SINGle:EDGe " + slope
                 << ":TRIGger:SINGle:EDGe:LEVel " + QByteArray::number(levelVolts) + 'V';
        QVERIFY(applySettings(model, settings));
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(kSamples));
        QCOMPARE(modelprobe::runStatus(model), QStringLiteral("TRIG'D"));

        const std::complex<double> h = response(network, hz);
        const double amplitude = kAmplitudeVolts * std::abs(h);
        // H(0) is 1 for the low-pass, 0 for the others.
        const double constant = offsetVolts * std::abs(response(network, 0));
        const double shown = channelCoupling == "AC" ? 0 : constant;
        const double seen = triggerCoupling == "AC" ? 0 : shown;
        const double rise = std::asin((levelVolts - seen) / amplitude);
        const double theta = slope == "RISE" ? rise : kPi - rise;
        const QString why = furthestSample(
            ch2, secondsPerDivision(timebase),
            [&](double t) { return shown + amplitude * std::sin(2 * kPi * hz * t + theta); },
            kSampleTolerance);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void addedNoiseReachesCh2_data()
    {
        QTest::addColumn<Network>("network");
        QTest::newRow("low-pass") << Network::lowPass(1000);
        QTest::newRow("high-pass") << Network::highPass(1000);
        QTest::newRow("band-pass") << Network::bandPass(1000, 3);
    }
    void addedNoiseReachesCh2()
    {
        QFETCH(Network, network);
        constexpr double hz = 1000;
        const QByteArray timebase = "500us";
        emu::InstrumentModel model;
        QVERIFY(model.cableCh2ThroughNetwork(network));
        QVERIFY(applySettings(model, sineSettings(hz, timebase)));
        const std::complex<double> h = response(network, hz);
        // What is left of CH2 once the filtered sine is taken away.
        const auto residualRms = [&] {
            const std::vector<int> ch2 = trace(model, 2);
            double squares = 0;
            for (int i = 0; i < int(ch2.size()); ++i) {
                const double t = sampleTime(i, secondsPerDivision(timebase));
                const double expected = kUnitsPerVolt * kAmplitudeVolts * std::abs(h) *
                                        std::sin(2 * kPi * hz * t + std::arg(h));
                squares += std::pow(ch2[std::size_t(i)] - expected, 2);
            }
            return ch2.empty() ? -1.0 : std::sqrt(squares / double(ch2.size()));
        };
        const double own = residualRms();
        QVERIFY2(own >= 0 && own < 1.5, qPrintable(QStringLiteral("CH2 is %1 units RMS off the "
                                                                  "filtered sine without noise")
                                                       .arg(own)));
        constexpr double noiseVolts = 0.2; // 10 units
        model.setAddedNoise(noiseVolts);
        const double measured = residualRms();
        const double expected = std::hypot(noiseVolts * kUnitsPerVolt, own);
        QVERIFY2(std::fabs(measured - expected) <= 0.1 * expected,
                 qPrintable(QStringLiteral("noise on CH2 %1 units RMS, expected %2 (own %3)")
                                .arg(measured)
                                .arg(expected)
                                .arg(own)));
    }

    // At 500us per division the samples lie 10 us apart, far more than half a period of the
    // fast sine: the trace shows the filtered signal's envelope, its own highest and lowest.
    void envelopeOfAFastSignalHasTheNetworksSwing_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<double>("hz");
        QTest::newRow("low-pass 1 MHz, at 1 MHz") << Network::lowPass(1e6) << 1e6;
        QTest::newRow("high-pass 1 MHz, at 500 kHz") << Network::highPass(1e6) << 5e5;
        QTest::newRow("band-pass 1 MHz Q 5, at 900 kHz") << Network::bandPass(1e6, 5) << 9e5;
    }
    void envelopeOfAFastSignalHasTheNetworksSwing()
    {
        QFETCH(Network, network);
        QFETCH(double, hz);
        emu::InstrumentModel model;
        QVERIFY(model.cableCh2ThroughNetwork(network));
        QVERIFY(applySettings(model, sineSettings(hz, "500us")));
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(kSamples));
        const auto [low, high] = std::minmax_element(ch2.begin(), ch2.end());
        const double expected =
            2 * kAmplitudeVolts * std::abs(response(network, hz)) * kUnitsPerVolt;
        // Two units of noise and half a unit of rounding at either end.
        QVERIFY2(std::fabs(*high - *low - expected) <= 5,
                 qPrintable(QStringLiteral("CH2 spans %1 units, the network's swing is %2")
                                .arg(*high - *low)
                                .arg(expected)));
    }

    void invalidNetworkLeavesTheCabling_data()
    {
        QTest::addColumn<Network>("network");
        const double nan = std::nan("");
        const double inf = HUGE_VAL;
        QTest::newRow("low-pass at 0 Hz") << Network::lowPass(0);
        QTest::newRow("high-pass below 0 Hz") << Network::highPass(-1000);
        QTest::newRow("low-pass at infinity") << Network::lowPass(inf);
        QTest::newRow("high-pass at NaN") << Network::highPass(nan);
        QTest::newRow("band-pass with Q 0") << Network::bandPass(1000, 0);
        QTest::newRow("band-pass with Q below 0") << Network::bandPass(1000, -2);
        QTest::newRow("band-pass with Q NaN") << Network::bandPass(1000, nan);
        QTest::newRow("band-pass with Q infinite") << Network::bandPass(1000, inf);
        QTest::newRow("band-pass at 0 Hz") << Network::bandPass(0, 2);
    }
    void invalidNetworkLeavesTheCabling()
    {
        QFETCH(Network, network);
        emu::InstrumentModel model;
        QVERIFY2(!model.cableCh2ThroughNetwork(network), "the model took the network");
        // Still the calibrator: 0 V to 2 V at 1.00V per division, 0 to 50 units.
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(kSamples));
        const auto [low, high] = std::minmax_element(ch2.begin(), ch2.end());
        QVERIFY2(*low >= -3 && *low <= 3 && *high >= 47 && *high <= 53,
                 qPrintable(QStringLiteral("CH2 spans %1 to %2 units, not the calibrator's 0 to 50")
                                .arg(*low)
                                .arg(*high)));
    }
};

QTEST_GUILESS_MAIN(EmuNetworkTest)
#include "tst_emu_network.moc"
