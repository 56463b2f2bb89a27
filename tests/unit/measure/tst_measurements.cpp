// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The measurements of a trace against synthetic signals whose true values are known in closed
// form, the cases where a value must not be given, and the number texts.
//
// Tolerances: levels (Max, Min, Top, Base, Amplitude, Mean, RMS, AC RMS) within one raw unit
// on clean signals and within the noise (two units, four for differences of extremes) where
// noise is added; frequency and period within 0.5 %; widths and edge times within 2 % (5 % with
// noise) or half a sample interval, whichever is larger; percentages within one percentage
// point.

#include "instrument/instrumentfacts.h"
#include "measure/measurements.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>
#include <random>

using namespace Measure;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = Instrument::kSamplesPerTrace;

// The texts every synthetic trace is read with: a unit is 20 mV, a sample 2 us.
const QString kScale = QStringLiteral("500mV");
const QString kTimebase = QStringLiteral("100us");
constexpr double kVoltsPerUnit = 0.5 / 25;
constexpr double kSecondsPerSample = 100e-6 / 50;

// A waveform answer whose samples are the curve rounded to whole units (not clamped: the
// tests that want a clipped trace say so).
QByteArray answerOf(const std::function<double(int)> &curve, int noiseSeed = -1)
{
    std::mt19937 random(unsigned(noiseSeed < 0 ? 0 : noiseSeed));
    std::uniform_int_distribution<int> unit(-1, 1);
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < kSamples; ++i) {
        int v = int(std::lround(curve(i)));
        if (noiseSeed >= 0)
            v += unit(random) + unit(random); // as the instrument: up to two units either way
        answer[Instrument::kAnswerPrefixSize + i] = char(v);
    }
    return answer;
}

double cyclePhase(int i, double period, double start)
{
    const double cycles = (i + start) / period;
    return cycles - std::floor(cycles);
}

struct Expectation
{
    Quantity quantity;
    double value; // in V, s, Hz or %
    double tolerance;
    bool upperBound = false;
};
using Expectations = QList<Expectation>;

// Closed-form expectations in raw units and samples, turned into volts and seconds.
struct Expect
{
    Expectations list;
    double levelTolerance = 1; // units
    // Of a width or an edge time (at least half a sample interval): with noise the 10 % and
    // 90 % instants move by the noise over the edge's slope.
    double timeFraction = 0.02;
    Expect &level(Quantity q, double units)
    {
        list.append({q, units * kVoltsPerUnit, levelTolerance * kVoltsPerUnit});
        return *this;
    }
    Expect &time(Quantity q, double samples, bool upperBound = false)
    {
        const double tolerance = std::max(timeFraction * samples, 0.5);
        list.append({q, samples * kSecondsPerSample, tolerance * kSecondsPerSample, upperBound});
        return *this;
    }
    Expect &frequency(double periodSamples)
    {
        const double period = periodSamples * kSecondsPerSample;
        list.append({Quantity::Period, period, 0.005 * period});
        list.append({Quantity::Frequency, 1 / period, 0.005 / period});
        return *this;
    }
    Expect &percent(Quantity q, double value)
    {
        list.append({q, value, 1.0});
        return *this;
    }
};

void addSine(const char *name, double peak, double period, int noiseSeed)
{
    // Whole periods on screen, so the mean is the offset.
    const QByteArray answer = answerOf(
        [=](int i) { return peak * std::sin(2 * kPi * cyclePhase(i, period, 0.3)); }, noiseSeed);
    Expect e;
    // Differences of two extremes take the noise twice.
    e.levelTolerance = noiseSeed < 0 ? 1 : 4;
    e.level(Quantity::PeakToPeak, 2 * peak).level(Quantity::Amplitude, 2 * peak);
    e.levelTolerance = noiseSeed < 0 ? 1 : 2;
    e.timeFraction = noiseSeed < 0 ? 0.02 : 0.05;
    e.level(Quantity::Max, peak)
        .level(Quantity::Min, -peak)
        .level(Quantity::Mean, 0)
        .level(Quantity::Rms, peak / std::sqrt(2))
        .level(Quantity::AcRms, peak / std::sqrt(2))
        .level(Quantity::Top, peak)
        .level(Quantity::Base, -peak)
        .frequency(period)
        .time(Quantity::PositiveWidth, period / 2)
        .time(Quantity::NegativeWidth, period / 2)
        .percent(Quantity::DutyCycle, 50)
        // From -0.8 to +0.8 of the peak: asin(0.8) / pi of a period.
        .time(Quantity::RiseTime, std::asin(0.8) / kPi * period)
        .time(Quantity::FallTime, std::asin(0.8) / kPi * period);
    if (noiseSeed < 0)
        e.percent(Quantity::Overshoot, 0).percent(Quantity::Preshoot, 0);
    QTest::newRow(name) << answer << e.list;
}

void addSquare(const char *name, double duty, int noiseSeed)
{
    const double top = 50;
    const double base = -30;
    const double period = 100; // six whole periods
    // Whole samples high and low, counted in integers.
    const int high = int(std::lround(duty * period));
    const QByteArray answer =
        answerOf([=](int i) { return i % int(period) < high ? top : base; }, noiseSeed);
    const double a = top - base;
    Expect e;
    e.levelTolerance = noiseSeed < 0 ? 1 : 2;
    e.level(Quantity::Top, top)
        .level(Quantity::Base, base)
        .level(Quantity::Amplitude, a)
        .level(Quantity::Mean, base + duty * a)
        .level(Quantity::Rms, std::sqrt(duty * top * top + (1 - duty) * base * base))
        .level(Quantity::AcRms, a * std::sqrt(duty * (1 - duty)))
        .frequency(period)
        .time(Quantity::PositiveWidth, duty * period)
        .time(Quantity::NegativeWidth, (1 - duty) * period)
        .percent(Quantity::DutyCycle, 100 * duty);
    if (noiseSeed < 0) {
        e.level(Quantity::Max, top).level(Quantity::Min, base);
        e.percent(Quantity::Overshoot, 0).percent(Quantity::Preshoot, 0);
        // A step from one sample to the next: faster than the instrument can tell.
        e.time(Quantity::RiseTime, 1, true).time(Quantity::FallTime, 1, true);
    }
    QTest::newRow(name) << answer << e.list;
}

void addTriangle(const char *name, double peak, double period, int noiseSeed)
{
    const QByteArray answer = answerOf(
        [=](int i) {
            const double p = cyclePhase(i, period, 0);
            return p < 0.5 ? -peak + 4 * peak * p : peak - 4 * peak * (p - 0.5);
        },
        noiseSeed);
    Expect e;
    if (noiseSeed >= 0) {
        // Noise on a slow edge moves each crossing by the noise over the slope: a frequency
        // within 3 %, levels within the noise.
        e.levelTolerance = 2;
        e.level(Quantity::Max, peak).level(Quantity::Min, -peak).level(Quantity::Mean, 0);
        const double p = period * kSecondsPerSample;
        e.list.append({Quantity::Frequency, 1 / p, 0.03 / p});
        QTest::newRow(name) << answer << e.list;
        return;
    }
    e.level(Quantity::Max, peak)
        .level(Quantity::Min, -peak)
        .level(Quantity::Top, peak)
        .level(Quantity::Base, -peak)
        .level(Quantity::Mean, 0)
        .level(Quantity::Rms, peak / std::sqrt(3))
        .level(Quantity::AcRms, peak / std::sqrt(3))
        .frequency(period)
        .percent(Quantity::DutyCycle, 50)
        .time(Quantity::RiseTime, 0.8 * period / 2)
        .time(Quantity::FallTime, 0.8 * period / 2);
    QTest::newRow(name) << answer << e.list;
}

} // namespace

Q_DECLARE_METATYPE(Expectation)
Q_DECLARE_METATYPE(Measure::Quantity)
Q_DECLARE_METATYPE(Measure::Unit)
Q_DECLARE_METATYPE(Measure::Measurement)

class TestMeasurements : public QObject
{
    Q_OBJECT

private slots:
    void syntheticSignals_data();
    void syntheticSignals();
    void aberrationsAreNotNoise_data();
    void aberrationsAreNotNoise();
    void notMeasurable_data();
    void notMeasurable();
    void unreadableTexts_data();
    void unreadableTexts();
    void snapshotChannels();
    void displayTexts_data();
    void displayTexts();
    void fileTexts_data();
    void fileTexts();
    void namesAndKeys();
    void valuesAtTheirOwnScale_data();
    void valuesAtTheirOwnScale();
};

void TestMeasurements::syntheticSignals_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Expectations>("expected");

    addSine("sine 90 units, period 120", 90, 120, -1);
    addSine("sine 40 units, seven periods", 40, 600.0 / 7, -1);
    addSine("sine with noise", 90, 120, 7);
    addSquare("square 50 %", 0.5, -1);
    addSquare("square 25 %", 0.25, -1);
    addSquare("square 10 %", 0.10, -1);
    addSquare("square 80 %", 0.80, -1);
    addSquare("square 30 % with noise", 0.30, 11);

    // Triangles: no flat state, Top and Base are the extremes; 10 % to 90 % is 80 % of a
    // half period.
    addTriangle("triangle", 80, 200, -1);
    // Slow and small with noise: about the mid level the noise is larger than 10 % of the
    // amplitude, yet counts no crossing.
    addTriangle("slow small triangle with noise", 12, 150, 5);
    addTriangle("slow triangle with noise", 50, 300, 9);
    {
        // A DC level with the instrument's noise: the level, no timing.
        const QByteArray answer = answerOf([](int) { return 20; }, 3);
        Expect e;
        e.levelTolerance = 0.25;
        e.level(Quantity::Mean, 20).level(Quantity::Rms, 20);
        // The noise's own spread: the sum of two values from -1 to 1 has a variance of 4/3.
        e.level(Quantity::AcRms, std::sqrt(4.0 / 3));
        e.levelTolerance = 2;
        e.level(Quantity::Max, 20).level(Quantity::Min, 20);
        QTest::newRow("DC level with noise") << answer << e.list;
    }
    {
        // One slow ramp from -100 to +100 units across the screen: a single complete rising
        // edge, 10 % to 90 % over 80 % of the screen.
        const QByteArray answer = answerOf([](int i) { return -100 + 200.0 * i / (kSamples - 1); });
        Expect e;
        e.level(Quantity::Max, 100)
            .level(Quantity::Min, -100)
            .level(Quantity::Top, 100)
            .level(Quantity::Base, -100)
            .level(Quantity::Mean, 0)
            .level(Quantity::Rms, 100 / std::sqrt(3))
            .time(Quantity::RiseTime, 0.8 * (kSamples - 1));
        QTest::newRow("slow ramp") << answer << e.list;
    }
    {
        // A pulse train of four periods of 150 samples: rising linearly over 10 samples, high
        // for 60, falling over 20, low for the rest. Top 60, base -40; 10 % to 90 % of each
        // edge is 80 % of its length; the mid crossings lie halfway along the edges.
        const double period = 150;
        const QByteArray answer = answerOf([=](int i) {
            const double t = cyclePhase(i, period, 0) * period;
            if (t < 10)
                return -40 + 100 * t / 10;
            if (t < 70)
                return 60.0;
            if (t < 90)
                return 60 - 100 * (t - 70) / 20;
            return -40.0;
        });
        Expect e;
        e.level(Quantity::Top, 60)
            .level(Quantity::Base, -40)
            .level(Quantity::Amplitude, 100)
            .frequency(period)
            .time(Quantity::PositiveWidth, 5 + 60 + 10)
            .time(Quantity::NegativeWidth, 10 + 60 + 5)
            .percent(Quantity::DutyCycle, 50)
            .time(Quantity::RiseTime, 8)
            .time(Quantity::FallTime, 16)
            .percent(Quantity::Overshoot, 0)
            .percent(Quantity::Preshoot, 0);
        QTest::newRow("pulse train with known edges") << answer << e.list;
    }
    {
        // A square with a spike above its top and below its base on each period: the levels
        // stay at the flat parts, the over- and preshoot measure the spikes.
        const double period = 100;
        const QByteArray answer = answerOf([=](int i) {
            const double t = cyclePhase(i, period, 0) * period;
            if (t == 0)
                return 70.0; // 20 units above the top of 50
            if (t == 50)
                return -40.0; // 10 units below the base of -30
            return t < 50 ? 50.0 : -30.0;
        });
        Expect e;
        e.level(Quantity::Top, 50)
            .level(Quantity::Base, -30)
            .level(Quantity::Max, 70)
            .level(Quantity::Min, -40)
            .percent(Quantity::Overshoot, 100.0 * 20 / 80)
            .percent(Quantity::Preshoot, 100.0 * 10 / 80)
            .frequency(period);
        QTest::newRow("square with over- and preshoot") << answer << e.list;
    }
}

// Overshoot and preshoot against noise: a square with the instrument's noise of up to two
// units either way has none, and a square whose edges overshoot by 10 % of the amplitude
// (decaying after the edge as a damped step does) reads 10 % with and without the noise.
void TestMeasurements::aberrationsAreNotNoise_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("overshoot"); // fraction of the amplitude, also as preshoot
    QTest::addColumn<int>("firstSeed");    // -1: no noise
    QTest::addColumn<double>("atLeast");   // percent
    QTest::addColumn<double>("atMost");

    QTest::newRow("clean square, 80 units") << 50.0 << -30.0 << 0.0 << -1 << 0.0 << 0.0;
    QTest::newRow("noisy square, 80 units") << 50.0 << -30.0 << 0.0 << 0 << 0.0 << 0.999;
    QTest::newRow("noisy square, 40 units") << 20.0 << -20.0 << 0.0 << 100 << 0.0 << 0.999;
    QTest::newRow("noisy square, 160 units") << 90.0 << -70.0 << 0.0 << 200 << 0.0 << 0.999;
    QTest::newRow("10 % overshoot, clean, 80 units") << 50.0 << -30.0 << 0.1 << -1 << 9.0 << 11.0;
    QTest::newRow("10 % overshoot, clean, 160 units") << 90.0 << -70.0 << 0.1 << -1 << 9.0 << 11.0;
    QTest::newRow("10 % overshoot, noisy, 160 units") << 90.0 << -70.0 << 0.1 << 300 << 9.0 << 11.0;
}

void TestMeasurements::aberrationsAreNotNoise()
{
    QFETCH(double, top);
    QFETCH(double, base);
    QFETCH(double, overshoot);
    QFETCH(int, firstSeed);
    QFETCH(double, atLeast);
    QFETCH(double, atMost);
    const double a = top - base;
    const double period = 100;
    // Twenty noise patterns each (one without noise).
    for (int seed = firstSeed; seed < (firstSeed < 0 ? 0 : firstSeed + 20); ++seed) {
        const QByteArray answer = answerOf(
            [=](int i) {
                const double t = cyclePhase(i, period, 0) * period;
                return t < 50 ? top + overshoot * a * std::exp(-t / 3)
                              : base - overshoot * a * std::exp(-(t - 50) / 3);
            },
            seed);
        const ChannelMeasurements m =
            measureChannel(answer, QStringLiteral("ON"), kScale, kTimebase);
        for (Quantity q : {Quantity::Overshoot, Quantity::Preshoot}) {
            const std::optional<double> value = m[q].value;
            QVERIFY2(value && *value >= atLeast && *value <= atMost,
                     qPrintable(QStringLiteral("%1 with noise seed %2: %3 (%4), not %5 to %6 %")
                                    .arg(quantityName(q))
                                    .arg(seed)
                                    .arg(value ? QString::number(*value) : QStringLiteral("none"))
                                    .arg(m[q].reason)
                                    .arg(atLeast)
                                    .arg(atMost)));
        }
    }
}

void TestMeasurements::syntheticSignals()
{
    QFETCH(QByteArray, answer);
    QFETCH(Expectations, expected);

    const ChannelMeasurements m = measureChannel(answer, QStringLiteral("ON"), kScale, kTimebase);
    QVERIFY(m.displayed);
    QVERIFY(!m.clipped);
    for (const Expectation &e : expected) {
        const Measurement &value = m[e.quantity];
        const QByteArray what = quantityName(e.quantity).toUtf8();
        QVERIFY2(value.value.has_value(),
                 qPrintable(QStringLiteral("%1 empty: %2").arg(what, value.reason)));
        // The tolerance is inclusive: a slack of a millionth for the rounding of the units.
        QVERIFY2(std::fabs(*value.value - e.value) <= e.tolerance * (1 + 1e-6),
                 qPrintable(QStringLiteral("%1 = %2, expected %3 +- %4")
                                .arg(what)
                                .arg(*value.value, 0, 'g', 8)
                                .arg(e.value, 0, 'g', 8)
                                .arg(e.tolerance, 0, 'g', 3)));
        QCOMPARE(value.upperBound, e.upperBound);
        QVERIFY(value.reason.isEmpty());
    }
    // Every value on a readable basis is in volts, seconds, hertz or percent.
    QCOMPARE(m[Quantity::Mean].unit, Unit::Volt);
    QCOMPARE(m[Quantity::Period].unit, Unit::Second);
    QCOMPARE(m[Quantity::Frequency].unit, Unit::Hertz);
    QCOMPARE(m[Quantity::DutyCycle].unit, Unit::Percent);
}

void TestMeasurements::notMeasurable_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("clipped");
    // Each quantity's reason; an empty reason: the quantity has a value.
    QTest::addColumn<QStringList>("reasons");

    const QString none;
    const QString zero = QStringLiteral("amplitude is zero");
    const QString periods = QStringLiteral("fewer than two periods on screen");
    const QString pulse = QStringLiteral("no complete pulse on screen");
    const QString clipped = QStringLiteral("clipped");
    const QString off = QStringLiteral("channel off");
    const QString small = QStringLiteral("signal too small to time");

    // In the order of Quantity.
    auto reasons = [](const QString &levels, const QString &over, const QString &timing,
                      const QString &widths, const QString &edges) {
        return QStringList{levels, levels, levels, levels, levels, levels, levels, levels, levels,
                           timing, timing, widths, widths, timing, edges,  edges,  over,   over};
    };

    const QByteArray flat = answerOf([](int) { return -7; });
    QTest::newRow("all samples equal")
        << flat << "ON" << false << reasons(none, zero, zero, zero, zero);

    const QByteArray step = answerOf([](int i) { return i < 300 ? -50 : 50; });
    QStringList single = reasons(none, none, periods, pulse, QString());
    single[int(Quantity::FallTime)] = QStringLiteral("no complete edge on screen");
    QTest::newRow("a single crossing") << step << "ON" << false << single;

    const QByteArray tiny = answerOf([](int i) { return i % 100 < 50 ? 2 : -2; });
    QTest::newRow("swing below the noise")
        << tiny << "ON" << false << reasons(none, none, small, small, small);

    // A square of 100 samples whose top runs off the screen: its timing stays.
    const QByteArray top = answerOf([](int i) { return i % 100 < 50 ? 127 : 0; });
    QTest::newRow("clipped at the top")
        << top << "ON" << true << reasons(clipped, clipped, none, none, clipped);
    const QByteArray bottom = answerOf([](int i) { return i % 100 < 50 ? 20 : -128; });
    QTest::newRow("clipped at the bottom")
        << bottom << "ON" << true << reasons(clipped, clipped, none, none, clipped);
    // One sample at the rail is enough.
    QByteArray once = answerOf([](int i) { return i % 100 < 50 ? 100 : -100; });
    once[Instrument::kAnswerPrefixSize + 599] = char(-128);
    QTest::newRow("one sample at the rail")
        << once << "ON" << true << reasons(clipped, clipped, none, none, clipped);

    QTest::newRow("channel off") << step << "OFF" << false << reasons(off, off, off, off, off);
    QTest::newRow("display not exactly ON")
        << step << "on" << false << reasons(off, off, off, off, off);
    QTest::newRow("channel off and clipped")
        << top << "OFF" << true << reasons(off, off, off, off, off);

    const QString noWave = QStringLiteral("no waveform");
    QTest::newRow("a short answer")
        << step.left(603) << "ON" << false << reasons(noWave, noWave, noWave, noWave, noWave);
    QTest::newRow("a long answer")
        << step + '\0' << "ON" << false << reasons(noWave, noWave, noWave, noWave, noWave);
}

void TestMeasurements::notMeasurable()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, display);
    QFETCH(bool, clipped);
    QFETCH(QStringList, reasons);

    const ChannelMeasurements m = measureChannel(answer, display, kScale, kTimebase);
    QCOMPARE(m.clipped, clipped);
    QCOMPARE(m.displayed, display == QLatin1String("ON"));
    QCOMPARE(reasons.size(), kQuantityCount);
    for (int q = 0; q < kQuantityCount; ++q) {
        const Measurement &value = m.values[std::size_t(q)];
        const QString what = quantityName(Quantity(q));
        QVERIFY2(value.reason == reasons.at(q),
                 qPrintable(QStringLiteral("%1: reason '%2', expected '%3'")
                                .arg(what, value.reason, reasons.at(q))));
        QVERIFY2(value.value.has_value() == reasons.at(q).isEmpty(), qPrintable(what));
        // An empty value shows a dash, never a number.
        if (!value.value) {
            QCOMPARE(formatForDisplay(value, QLocale::c()), noValueText());
            QCOMPARE(formatForFile(value), QString());
        }
    }
}

void TestMeasurements::unreadableTexts_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("timebase");
    QTest::addColumn<Unit>("vertical");
    QTest::addColumn<Unit>("horizontal");
    QTest::addColumn<Unit>("frequency");
    QTest::addColumn<double>("perUnit");   // what one raw unit is in the vertical unit
    QTest::addColumn<double>("perSample"); // what one sample is in the horizontal unit

    QTest::newRow("both read") << "500mV"
                               << "100us" << Unit::Volt << Unit::Second << Unit::Hertz << 0.02
                               << 2e-6;
    QTest::newRow("scale '?'") << "?"
                               << "100us" << Unit::Division << Unit::Second << Unit::Hertz << 0.04
                               << 2e-6;
    QTest::newRow("time base '?'")
        << "500mV"
        << "?" << Unit::Volt << Unit::Sample << Unit::PerSample << 0.02 << 1.0;
    QTest::newRow("neither, empty texts")
        << ""
        << "" << Unit::Division << Unit::Sample << Unit::PerSample << 0.04 << 1.0;
    QTest::newRow("scale in seconds, time base in volts")
        << "1.0ms"
        << "1.00V" << Unit::Division << Unit::Sample << Unit::PerSample << 0.04 << 1.0;
}

void TestMeasurements::unreadableTexts()
{
    QFETCH(QString, scale);
    QFETCH(QString, timebase);
    QFETCH(Unit, vertical);
    QFETCH(Unit, horizontal);
    QFETCH(Unit, frequency);
    QFETCH(double, perUnit);
    QFETCH(double, perSample);

    // A square of 100 samples between 50 and -30 units with 30 % duty.
    const QByteArray answer = answerOf([](int i) { return i % 100 < 30 ? 50 : -30; });
    const ChannelMeasurements m = measureChannel(answer, QStringLiteral("ON"), scale, timebase);
    for (int q = 0; q < kQuantityCount; ++q)
        QVERIFY2(m.values[std::size_t(q)].value, qPrintable(quantityName(Quantity(q))));

    QCOMPARE(m[Quantity::Max].unit, vertical);
    QCOMPARE(m[Quantity::Top].unit, vertical);
    QCOMPARE(m[Quantity::AcRms].unit, vertical);
    QCOMPARE(m[Quantity::Period].unit, horizontal);
    QCOMPARE(m[Quantity::RiseTime].unit, horizontal);
    QCOMPARE(m[Quantity::Frequency].unit, frequency);
    QCOMPARE(m[Quantity::DutyCycle].unit, Unit::Percent);

    QCOMPARE(*m[Quantity::Max].value, 50 * perUnit);
    QCOMPARE(*m[Quantity::Base].value, -30 * perUnit);
    QCOMPARE(*m[Quantity::Period].value, 100 * perSample);
    QCOMPARE(*m[Quantity::PositiveWidth].value, 30 * perSample);
    QCOMPARE(*m[Quantity::Frequency].value, 1 / (100 * perSample));
    QCOMPARE(*m[Quantity::RiseTime].value, perSample);
    QVERIFY(m[Quantity::RiseTime].upperBound);
    QCOMPARE(*m[Quantity::DutyCycle].value, 30.0);
}

void TestMeasurements::snapshotChannels()
{
    // Each channel with its own display and scale text, both with the time base.
    CycleSnapshot snapshot;
    snapshot.header.scale = QStringLiteral("1.0ms");
    snapshot.header.ch1Disp = QStringLiteral("ON");
    snapshot.header.ch1Scale = QStringLiteral("1.00V");
    snapshot.header.ch2Disp = QStringLiteral("OFF");
    snapshot.header.ch2Scale = QStringLiteral("200mV");
    snapshot.data1 = answerOf([](int i) { return i % 100 < 50 ? 25 : -25; });
    snapshot.data2 = snapshot.data1;

    std::array<ChannelMeasurements, 2> m = measureSnapshot(snapshot);
    QCOMPARE(*m[0][Quantity::Top].value, 1.0);
    QCOMPARE(*m[0][Quantity::Frequency].value, 500.0);
    QCOMPARE(m[1][Quantity::Top].reason, QStringLiteral("channel off"));

    snapshot.header.ch2Disp = QStringLiteral("ON");
    m = measureSnapshot(snapshot);
    QCOMPARE(*m[1][Quantity::Top].value, 0.2);
    QCOMPARE(*m[1][Quantity::Period].value, 2e-3);
}

void TestMeasurements::displayTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<bool>("upperBound");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const QString c = QStringLiteral("C");
    QTest::newRow("kHz") << 1000.0 << Unit::Hertz << false << c << "1.000 kHz";
    QTest::newRow("negative mV") << -0.512 << Unit::Volt << false << c << "-512.0 mV";
    QTest::newRow("us") << 20e-6 << Unit::Second << false << c << "20.00 us";
    QTest::newRow("upper bound") << 20e-6 << Unit::Second << true << c << "< 20.00 us";
    QTest::newRow("percent") << 48.3 << Unit::Percent << false << c << "48.30 %";
    QTest::newRow("plain volts") << 2.0 << Unit::Volt << false << c << "2.000 V";
    QTest::newRow("zero") << 0.0 << Unit::Volt << false << c << "0.000 V";
    QTest::newRow("zero percent") << 0.0 << Unit::Percent << false << c << "0.000 %";
    QTest::newRow("999.95 rounds up to the next prefix")
        << 999.95 << Unit::Hertz << false << c << "1.000 kHz";
    QTest::newRow("999.94 stays") << 999.94 << Unit::Hertz << false << c << "999.9 Hz";
    QTest::newRow("0.99996 mV rounds to 1 mV")
        << 0.99996e-3 << Unit::Volt << false << c << "1.000 mV";
    QTest::newRow("rounding half up") << 1.23456 << Unit::Volt << false << c << "1.235 V";
    QTest::newRow("ns") << 5e-9 << Unit::Second << false << c << "5.000 ns";
    QTest::newRow("ps") << 1.5e-12 << Unit::Second << false << c << "1.500 ps";
    QTest::newRow("MHz") << 12.5e6 << Unit::Hertz << false << c << "12.50 MHz";
    QTest::newRow("GHz") << 999e9 << Unit::Hertz << false << c << "999.0 GHz";
    QTest::newRow("beyond giga") << 1.23456e12 << Unit::Hertz << false << c << "1.235e12 Hz";
    QTest::newRow("below pico") << 1e-15 << Unit::Second << false << c << "1.000e-15 s";
    QTest::newRow("divisions") << 2.56 << Unit::Division << false << c << "2.560 div";
    QTest::newRow("negative divisions") << -0.04 << Unit::Division << false << c << "-0.04000 div";
    QTest::newRow("samples") << 100.0 << Unit::Sample << false << c << "100.0 samples";
    QTest::newRow("thousands of samples, no group separator")
        << 1234.0 << Unit::Sample << false << c << "1234 samples";
    QTest::newRow("per sample") << 0.01 << Unit::PerSample << false << c << "0.01000 1/sample";
    QTest::newRow("upper bound in samples")
        << 1.0 << Unit::Sample << true << c << "< 1.000 samples";
    QTest::newRow("comma locale") << -0.512 << Unit::Volt << false << "de_DE"
                                  << "-512,0 mV";
    QTest::newRow("comma locale, percent") << 48.3 << Unit::Percent << false << "de_DE"
                                           << "48,30 %";
    QTest::newRow("comma locale, no group separator") << 1234.0 << Unit::Sample << false << "de_DE"
                                                      << "1234 samples";
}

void TestMeasurements::displayTexts()
{
    QFETCH(double, value);
    QFETCH(Unit, unit);
    QFETCH(bool, upperBound);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    Measurement m;
    m.value = value;
    m.unit = unit;
    m.upperBound = upperBound;
    QCOMPARE(formatForDisplay(m, QLocale(locale)), text);
}

void TestMeasurements::fileTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("kHz") << 1000.0 << "1000";
    QTest::newRow("negative") << -0.512 << "-0.512";
    QTest::newRow("small") << 2e-5 << "2e-05";
    QTest::newRow("six digits") << 1.0 / 3 << "0.333333";
    QTest::newRow("frequency rounded") << 1000.0416666667 << "1000.04";
    QTest::newRow("period rounded") << 1.0 / 1002.3 << "0.000997705";
    QTest::newRow("large") << 123456789.0 << "1.23457e+08";
    QTest::newRow("negative zero") << -0.0 << "0";
}

void TestMeasurements::fileTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    // A point whatever the locale of the program.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Measurement m;
    m.value = value;
    m.unit = Unit::Volt;
    const QString written = formatForFile(m);
    QLocale::setDefault(previous);
    QCOMPARE(written, text);
}

void TestMeasurements::namesAndKeys()
{
    // Every quantity has a name and a key of its own, and keys are plain column names.
    QStringList names;
    QStringList keys;
    for (int q = 0; q < kQuantityCount; ++q) {
        const QString name = quantityName(Quantity(q));
        const QString key = quantityKey(Quantity(q));
        QVERIFY(!name.isEmpty() && !names.contains(name));
        QVERIFY(!key.isEmpty() && !keys.contains(key));
        for (const QChar ch : key)
            QVERIFY2(ch.isLower() || ch == u'_', qPrintable(key));
        names.append(name);
        keys.append(key);
    }
    QCOMPARE(quantityName(Quantity::AcRms), QStringLiteral("AC RMS"));
    QCOMPARE(quantityKey(Quantity::PeakToPeak), QStringLiteral("peak_to_peak"));
}

// A trace that no answer holds (the math channel) is measured at its own scale, as if on a
// screen of its own: at the scale of a channel's answer it measures as that answer does; it is
// clipped where it leaves that screen or where a source was clipped; V² keeps its unit.
void TestMeasurements::valuesAtTheirOwnScale_data()
{
    QTest::addColumn<double>("perDivision");
    QTest::addColumn<double>("gain"); // values = gain x the answer's volts
    QTest::addColumn<bool>("sourceClipped");
    QTest::addColumn<bool>("expectClipped");
    QTest::addColumn<int>("unit");
    QTest::addRow("the answer's own volts") << 0.5 << 1.0 << false << false << int(Unit::Volt);
    QTest::addRow("doubled at double the scale") << 1.0 << 2.0 << false << false << int(Unit::Volt);
    QTest::addRow("doubled at the same scale runs off")
        << 0.5 << 2.0 << false << true << int(Unit::Volt);
    QTest::addRow("a source was clipped") << 0.5 << 1.0 << true << true << int(Unit::Volt);
    QTest::addRow("a product in V squared")
        << 0.5 << 1.0 << false << false << int(Unit::VoltSquared);
}

void TestMeasurements::valuesAtTheirOwnScale()
{
    QFETCH(double, perDivision);
    QFETCH(double, gain);
    QFETCH(bool, sourceClipped);
    QFETCH(bool, expectClipped);
    QFETCH(int, unit);
    // A sine of 80 units (1.6 V) peak with 10.3 periods on screen (8.58 kHz), noise included.
    const QByteArray answer =
        answerOf([](int i) { return 80 * std::sin(2 * kPi * i / (600 / 10.3)); }, 7);
    const ChannelMeasurements channel =
        measureChannel(answer, QStringLiteral("ON"), kScale, kTimebase);
    std::vector<double> values;
    for (int i = 0; i < kSamples; ++i)
        values.push_back(gain * kVoltsPerUnit *
                         static_cast<signed char>(answer[Instrument::kAnswerPrefixSize + i]));
    const ChannelMeasurements measured =
        measureValues(values, perDivision, Unit(unit), sourceClipped, kTimebase);
    QVERIFY(measured.displayed);
    QCOMPARE(measured.clipped, expectClipped);
    const Measurement &frequency = measured[Quantity::Frequency];
    QVERIFY2(frequency.value, qPrintable(frequency.reason));
    // Timing survives clipping; the flattened peaks move the crossings only a little.
    const double frequencyTolerance = expectClipped ? 1e-3 : 1e-12;
    QVERIFY2(std::fabs(*frequency.value / *channel[Quantity::Frequency].value - 1) <
                 frequencyTolerance,
             qPrintable(QStringLiteral("%1 Hz against %2 Hz")
                            .arg(*frequency.value)
                            .arg(*channel[Quantity::Frequency].value)));
    QCOMPARE(measured[Quantity::Max].unit, Unit(unit));
    if (expectClipped) {
        QVERIFY(!measured[Quantity::Max].value);
        QCOMPARE(measured[Quantity::Max].reason, QStringLiteral("clipped"));
        return;
    }
    for (Quantity q : {Quantity::Max, Quantity::Min, Quantity::Mean, Quantity::Rms,
                       Quantity::Amplitude, Quantity::Period, Quantity::RiseTime}) {
        const double scale = factsOf(q).dimension == Dimension::Level ? gain : 1.0;
        QVERIFY2(measured[q].value && channel[q].value, qPrintable(quantityName(q)));
        QVERIFY2(std::fabs(*measured[q].value - scale * *channel[q].value) < 1e-9,
                 qPrintable(quantityName(q) + QStringLiteral(": %1 against %2 x %3")
                                                  .arg(*measured[q].value)
                                                  .arg(scale)
                                                  .arg(*channel[q].value)));
    }
    const QString shown = formatForDisplay(measured[Quantity::Max], QLocale::c());
    QVERIFY2(shown.endsWith(unit == int(Unit::VoltSquared) ? QStringLiteral(" V\u00b2")
                                                           : QStringLiteral("V")),
             qPrintable(shown));
}

QTEST_APPLESS_MAIN(TestMeasurements)
#include "tst_measurements.moc"
