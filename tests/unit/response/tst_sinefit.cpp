// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The sine fit against records made from known sines: 600 samples as the instrument sends a
// screen, with a non-whole number of periods on it, an offset, and the phase anywhere.
//
// Tolerances, stated per case:
//  - exact samples, 1.3 to 40 periods on screen: amplitude within 0.1 %, phase within 0.2°,
//    offset within 0.1 % of the amplitude, quality under 0.01;
//  - 8 bits (each sample rounded to a whole unit, 1/25 division) at 4 divisions of amplitude
//    (100 units) and an offset of up to 0.35 division: the same 0.1 % and 0.2°, offset within a
//    quarter unit, quality under 0.01, the residual within 25 % of the rounding's 1/sqrt(12)
//    unit RMS. Where a period holds a whole number of samples (2 and 40 periods: 300 and 15
//    samples) the rounding repeats every period instead of spreading like noise, and biases the
//    amplitude by up to 0.15 unit: 0.15 % there;
//  - a square wave and a sine cut at the rails both give a quality above kPoorFit (0.05); the
//    cut sine fitted without the samples at the rails finds its amplitude within 1 %.

#include "response/responsepoint.h"
#include "response/sinefit.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<bool>)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 600;
// "500us": 10 us between samples.
constexpr double kInterval = 500e-6 / 50;
constexpr double kUnitsPerDivision = 25;

// The frequency that puts `periods` periods on the screen.
double frequencyFor(double periods)
{
    return periods / (kSamples * kInterval);
}

std::vector<double> record(const std::function<double(double t)> &signal)
{
    std::vector<double> samples(kSamples);
    for (int i = 0; i < kSamples; ++i)
        samples[std::size_t(i)] = signal(i * kInterval);
    return samples;
}

std::function<double(double)> sine(double amplitude, double frequency, double phaseDegrees,
                                   double offset)
{
    return [=](double t) {
        return offset + amplitude * std::sin(2 * kPi * frequency * t + phaseDegrees * kPi / 180);
    };
}

// The distance between two phases in degrees, across the ±180° seam.
double phaseDistance(double a, double b)
{
    return std::abs(std::remainder(a - b, 360.0));
}

} // namespace

class TestSineFit : public QObject
{
    Q_OBJECT

private:
    void addCases()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("offset");
        const double periodsList[] = {1.3, 2.0, 3.7, 10.3, 25.5, 40.0};
        const double phases[] = {-179.5, -90.0, -12.5, 0.0, 37.0, 135.0, 180.0};
        for (double periods : periodsList) {
            for (double phase : phases) {
                const double offset = phase < 0 ? -0.4 : 0.7;
                QTest::addRow("%g periods, %g deg", periods, phase) << periods << phase << offset;
            }
        }
    }

    void checkFit(const std::optional<SineFit::Result> &result, double amplitude, double phase,
                  double offset, double amplitudeTolerance, double offsetTolerance)
    {
        QVERIFY2(result.has_value(), "the fit gave nothing");
        QVERIFY2(std::abs(result->amplitude / amplitude - 1) < amplitudeTolerance,
                 qPrintable(QStringLiteral("amplitude %1, want %2 within %3 %")
                                .arg(result->amplitude, 0, 'g', 9)
                                .arg(amplitude)
                                .arg(100 * amplitudeTolerance)));
        QVERIFY2(phaseDistance(result->phaseDegrees, phase) < 0.2,
                 qPrintable(QStringLiteral("phase %1 deg, want %2 within 0.2 deg")
                                .arg(result->phaseDegrees, 0, 'g', 9)
                                .arg(phase)));
        QVERIFY2(result->phaseDegrees > -180 && result->phaseDegrees <= 180,
                 qPrintable(QStringLiteral("phase %1 outside (-180, 180]")
                                .arg(result->phaseDegrees, 0, 'g', 17)));
        QVERIFY2(std::abs(result->offset - offset) < offsetTolerance,
                 qPrintable(QStringLiteral("offset %1, want %2").arg(result->offset).arg(offset)));
        QVERIFY2(result->quality < 0.01,
                 qPrintable(QStringLiteral("quality %1 for a clean sine").arg(result->quality)));
        QCOMPARE(result->samplesUsed, kSamples);
    }

private slots:
    void exactSamples_data() { addCases(); }
    void exactSamples()
    {
        QFETCH(double, periods);
        QFETCH(double, phase);
        QFETCH(double, offset);
        const double f = frequencyFor(periods);
        const double amplitude = 1.7;
        checkFit(SineFit::fit(record(sine(amplitude, f, phase, offset)), kInterval, f), amplitude,
                 phase, offset, 1e-3, 1e-3 * amplitude);
    }

    void eightBitSamples_data() { addCases(); }
    void eightBitSamples()
    {
        QFETCH(double, periods);
        QFETCH(double, phase);
        QFETCH(double, offset);
        const double f = frequencyFor(periods);
        // In divisions, each rounded to a whole unit as the instrument's are; half the offset
        // keeps the peaks (up to 4.35 divisions, 109 units) inside the 8 bits.
        const double amplitude = 4;
        offset = offset / 2;
        const auto clean = sine(amplitude, f, phase, offset);
        const auto rounded = [&](double t) {
            return std::round(clean(t) * kUnitsPerDivision) / kUnitsPerDivision;
        };
        const auto result = SineFit::fit(record(rounded), kInterval, f);
        // A period of a whole number of samples repeats the same rounding every period.
        const double samplesPerPeriod = kSamples / periods;
        const bool coherent = std::abs(samplesPerPeriod - std::round(samplesPerPeriod)) < 1e-9;
        checkFit(result, amplitude, phase, offset, coherent ? 1.5e-3 : 1e-3,
                 0.25 / kUnitsPerDivision);
        // Rounding leaves a residual of about 1/sqrt(12) unit: the fit does not hide it.
        const double roundingRms = 1 / (kUnitsPerDivision * std::sqrt(12.0));
        QVERIFY2(std::abs(result->residualRms / roundingRms - 1) < 0.25,
                 qPrintable(QStringLiteral("residual RMS %1, rounding alone gives %2")
                                .arg(result->residualRms)
                                .arg(roundingRms)));
    }

    // What the quality tells: a clean sine far below kPoorFit, a square and a cut sine above.
    void qualityFlagsWhatIsNoSine_data()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("poor");
        enum { Sine, Square, CutSine, Triangle };
        for (double periods : {1.3, 4.6, 20.2}) {
            QTest::addRow("sine, %g periods", periods) << periods << int(Sine) << false;
            QTest::addRow("square, %g periods", periods) << periods << int(Square) << true;
            QTest::addRow("cut sine, %g periods", periods) << periods << int(CutSine) << true;
        }
    }
    void qualityFlagsWhatIsNoSine()
    {
        QFETCH(double, periods);
        QFETCH(int, shape);
        QFETCH(bool, poor);
        const double f = frequencyFor(periods);
        const auto s = sine(1, f, 20, 0.1);
        std::function<double(double)> signal = s;
        if (shape == 1)
            signal = [&](double t) { return s(t) >= 0.1 ? 1.1 : -0.9; };
        else if (shape == 2) // 2 divisions of amplitude cut at 1.4 either side of the offset
            signal = [&](double t) { return std::clamp(2 * (s(t) - 0.1), -1.4, 1.4); };
        const auto result = SineFit::fit(record(signal), kInterval, f);
        QVERIFY2(result.has_value(), "the fit gave nothing");
        if (poor)
            QVERIFY2(
                result->quality > ResponsePoint::kPoorFit,
                qPrintable(QStringLiteral("quality %1 does not flag it").arg(result->quality)));
        else
            QVERIFY2(
                result->quality < 0.01,
                qPrintable(QStringLiteral("quality %1 for a clean sine").arg(result->quality)));
    }

    // A sine of 180 or 250 units peak runs past the rails (-128 and 127); left out, the samples at
    // the rails no longer pull the amplitude down.
    void cutSineWithoutTheRails_data()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<double>("amplitudeUnits");
        for (double periods : {1.3, 3.3, 12.7, 40.0}) {
            for (double amplitude : {180.0, 250.0})
                QTest::addRow("%g periods, %g units", periods, amplitude) << periods << amplitude;
        }
    }
    void cutSineWithoutTheRails()
    {
        QFETCH(double, periods);
        QFETCH(double, amplitudeUnits);
        const double f = frequencyFor(periods);
        const auto clean = sine(amplitudeUnits, f, -60, 6);
        std::vector<double> samples =
            record([&](double t) { return std::clamp(std::round(clean(t)), -128.0, 127.0); });
        std::vector<bool> use(samples.size());
        int railed = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            use[i] = samples[i] > -128 && samples[i] < 127;
            railed += use[i] ? 0 : 1;
        }
        QVERIFY2(railed > 0, "the record was meant to be cut");

        const auto all = SineFit::fit(samples, kInterval, f);
        QVERIFY2(all.has_value(), "the fit of every sample gave nothing");
        QVERIFY2(all->quality > ResponsePoint::kPoorFit,
                 qPrintable(QStringLiteral("quality %1 with the rails in").arg(all->quality)));
        QVERIFY2(all->amplitude < 0.97 * amplitudeUnits,
                 qPrintable(QStringLiteral("amplitude %1 with the rails in: the cut should show")
                                .arg(all->amplitude)));

        const auto kept = SineFit::fit(samples, kInterval, f, use);
        QVERIFY2(kept.has_value(), "the fit without the rails gave nothing");
        QCOMPARE(kept->samplesUsed, kSamples - railed);
        QVERIFY2(std::abs(kept->amplitude / amplitudeUnits - 1) < 0.01,
                 qPrintable(QStringLiteral("amplitude %1 without the rails, want %2 within 1 %")
                                .arg(kept->amplitude)
                                .arg(amplitudeUnits)));
        QVERIFY2(phaseDistance(kept->phaseDegrees, -60) < 0.5,
                 qPrintable(QStringLiteral("phase %1 without the rails").arg(kept->phaseDegrees)));
    }

    // No sine at all: the amplitude is 0 and the quality cannot be had.
    void flatRecord()
    {
        const auto result = SineFit::fit(std::vector<double>(kSamples, 0.25), kInterval, 1000);
        QVERIFY2(result.has_value(), "the fit gave nothing for a flat record");
        QVERIFY2(result->amplitude < 1e-12,
                 qPrintable(QStringLiteral("amplitude %1").arg(result->amplitude)));
        QVERIFY2(std::abs(result->offset - 0.25) < 1e-12,
                 qPrintable(QStringLiteral("offset %1").arg(result->offset)));
        QVERIFY2(std::isinf(result->quality),
                 qPrintable(QStringLiteral("quality %1, want infinity").arg(result->quality)));
    }

    void nothingFromBadInput_data()
    {
        QTest::addColumn<std::vector<double>>("samples");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<std::vector<bool>>("use");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double f = frequencyFor(3.3);
        const std::vector<double> good = record(sine(1, f, 0, 0));
        QTest::addRow("no samples")
            << std::vector<double>{} << kInterval << f << std::vector<bool>{};
        QTest::addRow("3 samples") << std::vector<double>(good.begin(), good.begin() + 3)
                                   << kInterval << f << std::vector<bool>{};
        std::vector<bool> three(good.size(), false);
        three[0] = three[200] = three[400] = true;
        QTest::addRow("3 used") << good << kInterval << f << three;
        QTest::addRow("use of another size")
            << good << kInterval << f << std::vector<bool>(10, true);
        QTest::addRow("interval 0") << good << 0.0 << f << std::vector<bool>{};
        QTest::addRow("interval negative") << good << -kInterval << f << std::vector<bool>{};
        QTest::addRow("interval NaN") << good << nan << f << std::vector<bool>{};
        QTest::addRow("interval infinite") << good << inf << f << std::vector<bool>{};
        QTest::addRow("frequency 0") << good << kInterval << 0.0 << std::vector<bool>{};
        QTest::addRow("frequency negative") << good << kInterval << -f << std::vector<bool>{};
        QTest::addRow("frequency NaN") << good << kInterval << nan << std::vector<bool>{};
        QTest::addRow("frequency infinite") << good << kInterval << inf << std::vector<bool>{};
        std::vector<double> withNan = good;
        withNan[17] = nan;
        QTest::addRow("a sample NaN") << withNan << kInterval << f << std::vector<bool>{};
        // 0.05 periods on the whole screen: a sine and a cosine look alike.
        QTest::addRow("a twentieth of a period")
            << record(sine(1, frequencyFor(0.05), 30, 0)) << kInterval << frequencyFor(0.05)
            << std::vector<bool>{};
        // Only the first 5 samples of 3.3 periods: 0.0275 periods.
        std::vector<bool> firstFew(good.size(), false);
        std::fill(firstFew.begin(), firstFew.begin() + 5, true);
        QTest::addRow("5 neighbouring samples used") << good << kInterval << f << firstFew;
        // One sample a period: every sample at the same phase.
        QTest::addRow("a sample per period")
            << good << kInterval << 1 / kInterval << std::vector<bool>{};
    }
    void nothingFromBadInput()
    {
        QFETCH(std::vector<double>, samples);
        QFETCH(double, interval);
        QFETCH(double, frequency);
        QFETCH(std::vector<bool>, use);
        const auto result = SineFit::fit(samples, interval, frequency, use);
        QVERIFY2(!result.has_value(),
                 qPrintable(QStringLiteral("a fit came out: amplitude %1, %2 samples used")
                                .arg(result ? result->amplitude : 0)
                                .arg(result ? result->samplesUsed : 0)));
    }

    // The fewest that may: 4 samples spread over a period.
    void fourSamplesAreEnough()
    {
        const double f = frequencyFor(3.3);
        const std::vector<double> samples = record(sine(2, f, 45, 0.5));
        std::vector<bool> use(samples.size(), false);
        use[0] = use[40] = use[80] = use[130] = true;
        const auto result = SineFit::fit(samples, kInterval, f, use);
        QVERIFY2(result.has_value(), "4 samples over most of a period gave nothing");
        QCOMPARE(result->samplesUsed, 4);
        QVERIFY2(std::abs(result->amplitude - 2) < 1e-9,
                 qPrintable(QStringLiteral("amplitude %1").arg(result->amplitude)));
        QVERIFY2(phaseDistance(result->phaseDegrees, 45) < 1e-6,
                 qPrintable(QStringLiteral("phase %1").arg(result->phaseDegrees)));
    }
};

QTEST_APPLESS_MAIN(TestSineFit)
#include "tst_sinefit.moc"
