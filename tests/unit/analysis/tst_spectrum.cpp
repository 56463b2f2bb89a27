// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The spectrum and its figures against signals whose spectrum is known in closed form. Every
// periodic case puts a non-whole number of periods on screen (10.3 or 50.7), so that the
// window's leakage and scalloping are in play, and swings at least 6 divisions peak to peak.
// The samples are rounded to whole raw units as the instrument's are.
//
// Tolerances, stated per case:
//  - sine: refined frequency within 0.1 bin under every window but the rectangular one
//    (within 0.5 bin there); level A/sqrt(2) within 0.1 dB under flat top, Blackman-Harris,
//    Hann and Hamming (the lobe's power does not scallop), within 1.5 dB rectangular; THD
//    under -40 dB;
//  - 8 bits: rounding to whole units adds error of 1/12 unit^2, so a sine of amplitude A
//    units has SINAD 10 log10((A^2/2) / (1/12)) (45.8 dB at A = 80), and ENOB
//    (SINAD - 1.76) / 6.02 = 8 + log2(A / 128) bits (7.32). One 600-sample record meets it
//    within 2.5 dB (0.45 bit); SNR is no more than 1.5 dB below it. Hamming's own leakage
//    (side lobes falling 6 dB an octave) floors it near 35 dB: there only SINAD >= 30 dB;
//  - squares: each harmonic within 0.5 dB of 20 log10(|sin(h pi d)| / (h sin(pi d))) where
//    that is above -30 dB, and under -30 dBc where the closed form is zero;
//  - DC: every bin beyond the DC lobe under 1e-5 of the level (1e-5: single precision);
//  - noise of known RMS: SNR within 1 dB of 10 log10((A^2/2) / (sigma^2 + 1/12)); a third
//    harmonic at -30 dBc under noise of SNR 29 dB: THD within 1 dB of -30 dB;
//  - math: zero results within 1e-9 V; product peaks at f1 + f2 and f1 - f2 within 0.1 bin
//    and at A1 A2 / (2 sqrt(2)) within 0.1 dB;
//  - XY: points exact to 1e-9 pixel.

#include "analysis/mathchannel.h"
#include "analysis/spectrum.h"
#include "analysis/spectrumaverager.h"
#include "analysis/spectrumfigures.h"
#include "analysis/trace.h"
#include "analysis/xymapping.h"
#include "instrument/instrumentfacts.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <random>

using namespace Analysis;

Q_DECLARE_METATYPE(Analysis::WindowKind)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = Instrument::kSamplesPerTrace;
// Read with "1.00V": a raw unit is 40 mV. The sample interval of "100us" is 2 us, so a bin is
// 1 / (600 x 2 us) = 833.3 Hz.
const QString kScale = QStringLiteral("1.00V");
constexpr double kVoltsPerUnit = 1.0 / 25;
constexpr double kSampleInterval = 100e-6 / 50;
constexpr double kBin = 1.0 / (kSamples * kSampleInterval);

QByteArray answerOf(const std::function<double(int)> &units)
{
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < kSamples; ++i) {
        const long v = std::lround(units(i));
        answer[Instrument::kAnswerPrefixSize + i] = char(std::clamp(v, -128L, 127L));
    }
    return answer;
}

Trace traceOf(const std::function<double(int)> &units)
{
    return channelTrace(answerOf(units), QStringLiteral("ON"), kScale);
}

// A sine of `amplitude` raw units with `periods` periods over the 600 samples.
std::function<double(int)> sine(double amplitude, double periods, double phase = 0.3)
{
    return [=](int i) { return amplitude * std::sin(2 * kPi * periods * i / kSamples + phase); };
}

SpectrumFigures figuresOf(const Trace &trace, WindowKind window)
{
    SpectrumAnalyzer analyzer(kSamples);
    return spectrumFigures(analyzer.analyse(trace.values, kSampleInterval, window), trace.clipped,
                           trace.resolution);
}

double dbOf(double ratio)
{
    return 20 * std::log10(ratio);
}

QByteArray why(const Figure &figure)
{
    return ("no value: " + figure.reason).toUtf8();
}

} // namespace

class TestSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void sineFigures_data();
    void sineFigures();
    void squareHarmonics_data();
    void squareHarmonics();
    void dcOnlyIsAllInTheDcLobe_data();
    void dcOnlyIsAllInTheDcLobe();
    void noiseOfKnownRms_data();
    void noiseOfKnownRms();
    void distortionUnderNoise_data();
    void distortionUnderNoise();
    void figuresThatCannotBeHad();
    void mathChannel();
    void mathProductGivesSumAndDifference();
    void mathReasons();
    void channelOffsetIsTakenOff();
    void averagingAndMaxHold();
    void xyMapping();
    void xyLineAndCircle();
};

void TestSpectrum::sineFigures_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<double>("periods");
    QTest::addColumn<double>("frequencyBins"); // tolerance
    QTest::addColumn<double>("levelDb");       // tolerance
    const struct
    {
        WindowKind window;
        const char *name;
        double frequencyBins;
        double levelDb;
    } windows[] = {
        {WindowKind::Rectangular, "rectangular", 0.5, 1.5},
        {WindowKind::Hann, "Hann", 0.1, 0.1},
        {WindowKind::Hamming, "Hamming", 0.1, 0.1},
        {WindowKind::BlackmanHarris, "Blackman-Harris", 0.1, 0.1},
        {WindowKind::FlatTop, "flat top", 0.1, 0.1},
    };
    for (const auto &w : windows) {
        for (double periods : {10.3, 50.7, 23.5}) {
            QTest::addRow("%s, %.1f periods", w.name, periods)
                << w.window << periods << w.frequencyBins << w.levelDb;
        }
    }
}

void TestSpectrum::sineFigures()
{
    QFETCH(WindowKind, window);
    QFETCH(double, periods);
    QFETCH(double, frequencyBins);
    QFETCH(double, levelDb);

    const double amplitude = 80; // 6.4 divisions peak to peak
    const Trace trace = traceOf(sine(amplitude, periods));
    QVERIFY2(trace.valid() && !trace.clipped, qPrintable(trace.reason));
    const SpectrumFigures f = figuresOf(trace, window);

    QVERIFY2(f.frequency.value, why(f.frequency));
    const double binError = std::fabs(*f.frequency.value / kBin - periods);
    QVERIFY2(binError <= frequencyBins,
             qPrintable(QStringLiteral("fundamental %1 bins off (allowed %2)")
                            .arg(binError)
                            .arg(frequencyBins)));

    QVERIFY2(f.level.value, why(f.level));
    const double expectedRms = amplitude * kVoltsPerUnit / std::sqrt(2.0);
    const double levelError = dbOf(*f.level.value / expectedRms);
    QVERIFY2(std::fabs(levelError) <= levelDb,
             qPrintable(QStringLiteral("level %1 V against %2 V: %3 dB (allowed %4)")
                            .arg(*f.level.value)
                            .arg(expectedRms)
                            .arg(levelError)
                            .arg(levelDb)));

    if (window == WindowKind::Rectangular)
        return; // its leakage spreads the sine over every bin: no distortion figures
    QVERIFY2(f.thd.value, why(f.thd));
    QVERIFY2(dbOf(*f.thd.value) < -40,
             qPrintable(QStringLiteral("THD %1 dB").arg(dbOf(*f.thd.value))));

    // Rounding to whole units adds noise and distortion of 1/12 unit^2 in all: SINAD meets
    // that bound; SNR is no worse (part of the rounding error falls on the harmonics).
    const double bound = 10 * std::log10(amplitude * amplitude / 2 * 12);
    QVERIFY2(f.sinad.value, why(f.sinad));
    QVERIFY2(f.snr.value, why(f.snr));
    if (window == WindowKind::Hamming) {
        // Its side lobes fall 6 dB an octave: its own leakage sets the floor, about 35 dB.
        QVERIFY2(*f.sinad.value >= 30 && *f.sinad.value <= bound + 1.5,
                 qPrintable(QStringLiteral("SINAD %1 dB, rounding bound %2 dB")
                                .arg(*f.sinad.value)
                                .arg(bound)));
        return;
    }
    QVERIFY2(std::fabs(*f.sinad.value - bound) <= 2.5 && *f.snr.value >= bound - 1.5,
             qPrintable(QStringLiteral("SINAD %1 dB and SNR %2 dB against the rounding bound "
                                       "%3 dB")
                            .arg(*f.sinad.value)
                            .arg(*f.snr.value)
                            .arg(bound)));
    QVERIFY2(f.enob.value, why(f.enob));
    const double idealEnob = (bound - 1.76) / 6.02;
    const double eightBitBound = 8 + std::log2(amplitude / 128);
    QVERIFY2(std::fabs(*f.enob.value - idealEnob) <= 0.45 && *f.enob.value <= eightBitBound + 0.45,
             qPrintable(QStringLiteral("ENOB %1 bits; rounding gives %2, 8 bits at this "
                                       "amplitude %3")
                            .arg(*f.enob.value)
                            .arg(idealEnob)
                            .arg(eightBitBound)));
}

void TestSpectrum::squareHarmonics_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<double>("duty");
    QTest::addRow("50 %%, Hann") << WindowKind::Hann << 0.5;
    QTest::addRow("50 %%, flat top") << WindowKind::FlatTop << 0.5;
    QTest::addRow("50 %%, Blackman-Harris") << WindowKind::BlackmanHarris << 0.5;
    QTest::addRow("25 %%, Blackman-Harris") << WindowKind::BlackmanHarris << 0.25;
    QTest::addRow("30 %%, flat top") << WindowKind::FlatTop << 0.3;
    QTest::addRow("10 %%, Hann") << WindowKind::Hann << 0.1;
}

void TestSpectrum::squareHarmonics()
{
    QFETCH(WindowKind, window);
    QFETCH(double, duty);
    // Each sample is the square's mean over its sample interval, as a sampler of finite
    // bandwidth sees an edge; that one-sample average weighs harmonic h by sinc(h / P), with
    // P the period in samples, and the closed form below includes it.
    const double periods = 10.3;
    const double period = kSamples / periods;
    constexpr int kSteps = 64;
    const Trace trace = traceOf([&](int i) {
        double sum = 0;
        for (int j = 0; j < kSteps; ++j) {
            const double phase = std::fmod((i + (j + 0.5) / kSteps) / period + 0.13, 1.0);
            sum += phase < duty ? 80.0 : -80.0;
        }
        return sum / kSteps;
    });
    const auto sinc = [](double x) { return std::sin(kPi * x) / (kPi * x); };
    const SpectrumFigures f = figuresOf(trace, window);
    QVERIFY2(f.frequency.value, why(f.frequency));
    QCOMPARE(f.harmonics.size(), std::size_t(kHighestHarmonic - 1));
    for (const HarmonicLevel &h : f.harmonics) {
        const double closedForm = std::fabs(std::sin(h.order * kPi * duty)) *
                                  sinc(h.order / period) /
                                  (h.order * std::sin(kPi * duty) * sinc(1 / period));
        if (closedForm < std::pow(10.0, -30.0 / 20)) {
            // Absent: below the noise, or under -30 dBc.
            if (!h.dBc.value) {
                QCOMPARE(h.dBc.reason, QStringLiteral("below the noise"));
                continue;
            }
            const double measured = *h.dBc.value;
            QVERIFY2(measured < -30, qPrintable(QStringLiteral("harmonic %1: %2 dBc, should be "
                                                               "absent (under -30 dBc)")
                                                    .arg(h.order)
                                                    .arg(measured)));
        } else {
            QVERIFY2(h.dBc.value, why(h.dBc));
            const double measured = *h.dBc.value;
            QVERIFY2(std::fabs(measured - dbOf(closedForm)) <= 0.5,
                     qPrintable(QStringLiteral("harmonic %1: %2 dBc against %3 dBc")
                                    .arg(h.order)
                                    .arg(measured)
                                    .arg(dbOf(closedForm))));
        }
    }
}

void TestSpectrum::dcOnlyIsAllInTheDcLobe_data()
{
    QTest::addColumn<WindowKind>("window");
    for (int w = 0; w < kWindowKindCount; ++w)
        QTest::newRow(qPrintable(windowName(WindowKind(w)))) << WindowKind(w);
}

void TestSpectrum::dcOnlyIsAllInTheDcLobe()
{
    QFETCH(WindowKind, window);
    const Trace trace = traceOf([](int) { return 40.0; }); // 1.6 V
    SpectrumAnalyzer analyzer(kSamples);
    const Spectrum s = analyzer.analyse(trace.values, kSampleInterval, window);
    QCOMPARE(s.rms.size(), std::size_t(kSamples / 2 + 1));
    QVERIFY2(std::fabs(s.rms[0] - 1.6) < 1e-5, qPrintable(QString::number(s.rms[0])));
    QVERIFY2(std::fabs(s.dc - 1.6) < 1e-5, qPrintable(QString::number(s.dc)));
    // The rectangular window keeps it in bin 0 alone; the others in their DC lobe.
    const int lobe = window == WindowKind::Rectangular ? 0 : s.lobeHalfWidth;
    for (std::size_t k = std::size_t(lobe) + 1; k < s.rms.size(); ++k) {
        QVERIFY2(s.rms[k] < 1e-5 * 1.6,
                 qPrintable(QStringLiteral("bin %1 holds %2 V").arg(k).arg(s.rms[k])));
    }
    const SpectrumFigures f = spectrumFigures(s, false, trace.resolution);
    QVERIFY2(f.dcLevel.value && std::fabs(*f.dcLevel.value - 1.6) < 1e-5, why(f.dcLevel));
    QVERIFY2(!f.frequency.value, "a DC level has no fundamental");
    QCOMPARE(f.frequency.reason, QStringLiteral("no fundamental"));
    QCOMPARE(f.thd.reason, QStringLiteral("no fundamental"));
}

void TestSpectrum::noiseOfKnownRms_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<double>("sigma"); // raw units
    QTest::addColumn<int>("seed");
    for (int seed : {1, 2, 3}) {
        QTest::addRow("Hann, sigma 4, seed %d", seed) << WindowKind::Hann << 4.0 << seed;
        QTest::addRow("flat top, sigma 2, seed %d", seed) << WindowKind::FlatTop << 2.0 << seed;
        QTest::addRow("Blackman-Harris, sigma 8, seed %d", seed)
            << WindowKind::BlackmanHarris << 8.0 << seed;
    }
}

void TestSpectrum::noiseOfKnownRms()
{
    QFETCH(WindowKind, window);
    QFETCH(double, sigma);
    QFETCH(int, seed);
    std::mt19937 random{unsigned(seed)};
    std::normal_distribution<double> noise(0.0, sigma);
    const double amplitude = 80;
    const auto clean = sine(amplitude, 10.3);
    const Trace trace = traceOf([&](int i) { return clean(i) + noise(random); });
    QVERIFY(!trace.clipped);
    const SpectrumFigures f = figuresOf(trace, window);
    const double expected = 10 * std::log10(amplitude * amplitude / 2 / (sigma * sigma + 1.0 / 12));
    QVERIFY2(f.snr.value, why(f.snr));
    QVERIFY2(std::fabs(*f.snr.value - expected) <= 1.0,
             qPrintable(QStringLiteral("SNR %1 dB against %2 dB").arg(*f.snr.value).arg(expected)));
    // With the harmonics in the noise, SINAD can be no better than SNR.
    QVERIFY2(f.sinad.value && *f.sinad.value <= *f.snr.value + 1e-9, why(f.sinad));
}

void TestSpectrum::distortionUnderNoise_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<int>("seed");
    for (int seed : {1, 2, 3}) {
        QTest::addRow("Hann, seed %d", seed) << WindowKind::Hann << seed;
        QTest::addRow("Blackman-Harris, seed %d", seed) << WindowKind::BlackmanHarris << seed;
    }
}

// A sine with a third harmonic at -30 dBc and noise of 2 units RMS (SNR 29 dB): the noise in
// the nine harmonics' spans is not distortion. THD within 1 dB of -30 dB.
void TestSpectrum::distortionUnderNoise()
{
    QFETCH(WindowKind, window);
    QFETCH(int, seed);
    std::mt19937 random{unsigned(seed)};
    std::normal_distribution<double> noise(0.0, 2.0);
    const double harmonic = 80 * std::pow(10.0, -30.0 / 20);
    const Trace trace = traceOf([&](int i) {
        const double x = 2 * kPi * 23.5 * i / kSamples + 0.3;
        return 80 * std::sin(x) + harmonic * std::sin(3 * x) + noise(random);
    });
    const SpectrumFigures f = figuresOf(trace, window);
    QVERIFY2(f.thd.value, why(f.thd));
    QVERIFY2(std::fabs(dbOf(*f.thd.value) + 30) <= 1.0,
             qPrintable(QStringLiteral("THD %1 dB against -30 dB").arg(dbOf(*f.thd.value))));
    QVERIFY2(f.harmonics.at(1).dBc.value && std::fabs(*f.harmonics.at(1).dBc.value + 30) <= 1.0,
             why(f.harmonics.at(1).dBc));
}

void TestSpectrum::figuresThatCannotBeHad()
{
    // Clipped: a sine beyond the screen.
    const Trace clipped = traceOf(sine(150, 10.3));
    QVERIFY(clipped.clipped);
    const SpectrumFigures c = figuresOf(clipped, WindowKind::Hann);
    for (const Figure *f :
         {&c.dcLevel, &c.frequency, &c.level, &c.thd, &c.sinad, &c.snr, &c.enob}) {
        QVERIFY2(!f->value, "a clipped trace has no figures");
        QCOMPARE(f->reason, QStringLiteral("clipped"));
    }
    QVERIFY2(c.binWidth > 0, "the bin width does not depend on the signal");

    // A fundamental above a quarter of the sample rate: its second harmonic lies beyond Nyquist.
    const SpectrumFigures high = figuresOf(traceOf(sine(80, 170.3)), WindowKind::Hann);
    QVERIFY2(high.frequency.value, why(high.frequency));
    QVERIFY(high.harmonics.empty());
    QCOMPARE(high.thd.reason, QStringLiteral("harmonics beyond Nyquist"));
    QVERIFY2(high.snr.value, why(high.snr));

    // No sample interval (a time base that does not read): no spectrum.
    SpectrumAnalyzer analyzer(kSamples);
    const Trace sineTrace = traceOf(sine(80, 10.3));
    QVERIFY(analyzer.analyse(sineTrace.values, 0.0, WindowKind::Hann).empty());
    QVERIFY(analyzer.analyse(sineTrace.values, std::nan(""), WindowKind::Hann).empty());
    QVERIFY(
        analyzer.analyse(std::vector<double>(599, 0.0), kSampleInterval, WindowKind::Hann).empty());

    // Too few periods for the window: the lobe would reach into the DC lobe.
    const SpectrumFigures slow = figuresOf(traceOf(sine(80, 3.3)), WindowKind::FlatTop);
    QVERIFY2(!slow.frequency.value, "3.3 periods under the flat top is too near DC");
    QCOMPARE(slow.frequency.reason, QStringLiteral("too few periods on screen for this window"));

    // Noise alone (the instrument's one or two units) is no fundamental.
    std::mt19937 random{7u};
    std::uniform_int_distribution<int> unit(-1, 1);
    const SpectrumFigures noise =
        figuresOf(traceOf([&](int) { return 10.0 + unit(random); }), WindowKind::Hann);
    QCOMPARE(noise.frequency.reason, QStringLiteral("no fundamental"));
    QCOMPARE(noise.peaks.size(), std::size_t(kPeakCount));

    // Channel off, no waveform, a scale that does not read.
    QCOMPARE(channelTrace(answerOf(sine(80, 10.3)), QStringLiteral("OFF"), kScale).reason,
             QStringLiteral("channel off"));
    QCOMPARE(channelTrace(QByteArray(10, '\0'), QStringLiteral("ON"), kScale).reason,
             QStringLiteral("no waveform"));
    QCOMPARE(
        channelTrace(answerOf(sine(80, 10.3)), QStringLiteral("ON"), QStringLiteral("?")).reason,
        QStringLiteral("scale \"?\" does not read as volts per division"));
}

void TestSpectrum::mathChannel()
{
    const Trace a = traceOf(sine(80, 10.3));
    const Trace inverse = traceOf(sine(-80, 10.3));
    const Trace cosine = traceOf(sine(60, 10.3, 0.3 + kPi / 2));
    struct Case
    {
        const char *name;
        MathOperation operation;
        const Trace &ch1;
        const Trace &ch2;
    };
    const Case zeros[] = {
        {"CH1-CH2 of equal signals", MathOperation::Difference, a, a},
        {"CH1+CH2 of a sine and its inverse", MathOperation::Sum, a, inverse},
    };
    for (const Case &c : zeros) {
        const Trace m = mathTrace(c.operation, c.ch1, c.ch2);
        QVERIFY2(m.valid(),
                 qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + m.reason));
        QCOMPARE(m.unit, QStringLiteral("V"));
        for (double v : m.values)
            QVERIFY2(std::fabs(v) < 1e-9,
                     qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": %1 V").arg(v)));
        SpectrumAnalyzer analyzer(kSamples);
        const Spectrum s = analyzer.analyse(m.values, kSampleInterval, WindowKind::Hann);
        for (double bin : s.rms)
            QVERIFY2(bin < 1e-9, c.name);
    }
    // Sample by sample, at each channel's own volts.
    const Trace ch2Scaled = channelTrace(answerOf(sine(60, 10.3, 0.3 + kPi / 2)),
                                         QStringLiteral("ON"), QStringLiteral("500mV"));
    const struct
    {
        MathOperation operation;
        std::function<double(double, double)> expected;
    } rows[] = {
        {MathOperation::Sum, [](double x, double y) { return x + y; }},
        {MathOperation::Difference, [](double x, double y) { return x - y; }},
        {MathOperation::Product, [](double x, double y) { return x * y; }},
        {MathOperation::NegateCh1, [](double x, double) { return -x; }},
        {MathOperation::NegateCh2, [](double, double y) { return -y; }},
    };
    for (const auto &row : rows) {
        const Trace m = mathTrace(row.operation, a, ch2Scaled);
        QVERIFY2(m.valid(), qPrintable(mathName(row.operation) + m.reason));
        QCOMPARE(m.values.size(), std::size_t(kSamples));
        for (int i = 0; i < kSamples; ++i) {
            const double expected =
                row.expected(a.values[std::size_t(i)], ch2Scaled.values[std::size_t(i)]);
            QVERIFY2(std::fabs(m.values[std::size_t(i)] - expected) < 1e-12,
                     qPrintable(mathName(row.operation) + QStringLiteral(" sample %1").arg(i)));
        }
    }
    Q_UNUSED(cosine);
}

void TestSpectrum::mathProductGivesSumAndDifference()
{
    const double f1 = 40.3;
    const double f2 = 10.7;
    const Trace ch1 = traceOf(sine(80, f1));
    const Trace ch2 = traceOf(sine(75, f2, 1.1));
    const Trace product = mathTrace(MathOperation::Product, ch1, ch2);
    QCOMPARE(product.unit, QStringLiteral("V\u00b2"));
    const SpectrumFigures f = figuresOf(product, WindowKind::BlackmanHarris);
    QVERIFY(f.peaks.size() >= 2);
    // The two highest peaks: the sum and the difference, each of amplitude A1 A2 / 2.
    const double expectedRms = (80 * kVoltsPerUnit) * (75 * kVoltsPerUnit) / 2 / std::sqrt(2.0);
    for (double expectedBins : {f1 + f2, f1 - f2}) {
        const auto match =
            std::find_if(f.peaks.begin(), f.peaks.begin() + 2, [&](const SpectrumPeak &p) {
                return std::fabs(p.frequency / kBin - expectedBins) <= 0.1;
            });
        QVERIFY2(match != f.peaks.begin() + 2,
                 qPrintable(QStringLiteral("no peak at %1 bins; highest at %2 and %3")
                                .arg(expectedBins)
                                .arg(f.peaks[0].frequency / kBin)
                                .arg(f.peaks[1].frequency / kBin)));
        QVERIFY2(std::fabs(dbOf(match->level / expectedRms)) <= 0.1,
                 qPrintable(QStringLiteral("peak at %1 bins: %2 V² against %3 V²")
                                .arg(expectedBins)
                                .arg(match->level)
                                .arg(expectedRms)));
    }
}

void TestSpectrum::mathReasons()
{
    const Trace on = traceOf(sine(80, 10.3));
    const Trace off = channelTrace(answerOf(sine(80, 10.3)), QStringLiteral("OFF"), kScale);
    const Trace unreadable =
        channelTrace(answerOf(sine(80, 10.3)), QStringLiteral("ON"), QStringLiteral("1.00X"));
    QCOMPARE(mathTrace(MathOperation::Sum, on, off).reason, QStringLiteral("CH2: channel off"));
    QCOMPARE(mathTrace(MathOperation::Product, off, on).reason, QStringLiteral("CH1: channel off"));
    QCOMPARE(mathTrace(MathOperation::Difference, unreadable, on).reason,
             QStringLiteral("CH1: scale \"1.00X\" does not read as volts per division"));
    // A negation needs only its own channel.
    QVERIFY(mathTrace(MathOperation::NegateCh1, on, off).valid());
    QVERIFY(mathTrace(MathOperation::NegateCh2, off, on).valid());
    QCOMPARE(mathTrace(MathOperation::Off, on, on).reason, QStringLiteral("math channel off"));
    // Its scale: CH1's by default, or its own.
    const Trace ch2 =
        channelTrace(answerOf(sine(80, 10.3)), QStringLiteral("ON"), QStringLiteral("200mV"));
    QCOMPARE(mathTrace(MathOperation::Sum, on, ch2).perDivision, 1.0);
    QCOMPARE(mathTrace(MathOperation::Sum, on, ch2, 2.5).perDivision, 2.5);
    // The position is in it unless both sources had their offsets taken off.
    QVERIFY(mathTrace(MathOperation::Sum, on, ch2).positionIncluded);
    // Clipped when a source is.
    QVERIFY(mathTrace(MathOperation::Sum, on, traceOf(sine(150, 10.3))).clipped);
}

void TestSpectrum::channelOffsetIsTakenOff()
{
    // 50 units: 2 V at 1 V per division, 0.4 V at 200 mV, with the position.
    const QByteArray answer = answerOf([](int) { return 50.0; });
    const Trace unknown = channelTrace(answer, QStringLiteral("ON"), kScale);
    QVERIFY(unknown.positionIncluded);
    QCOMPARE(unknown.values.front(), 2.0);
    const Trace known = channelTrace(answer, QStringLiteral("ON"), kScale, 0.5);
    QVERIFY(!known.positionIncluded);
    QCOMPARE(known.values.front(), 1.5);
    QCOMPARE(known.resolution, 0.04);
    QCOMPARE(known.perDivision, 1.0);
    // The offset is in divisions: at 200 mV per division half a division is 0.1 V.
    const Trace finer = channelTrace(answer, QStringLiteral("ON"), QStringLiteral("200mV"), 0.5);
    QVERIFY(!finer.positionIncluded);
    QVERIFY2(std::fabs(finer.values.front() - 0.3) < 1e-12,
             qPrintable(QString::number(finer.values.front())));
}

void TestSpectrum::averagingAndMaxHold()
{
    Spectrum a;
    a.rms = {1.0, 2.0, 0.0};
    a.binWidth = 100;
    Spectrum b = a;
    b.rms = {1.0, 0.0, 4.0};

    SpectrumAverager off;
    off.add(a);
    QCOMPARE(off.add(b).rms, b.rms);
    QCOMPARE(off.maxHold(), (std::vector<double>{1.0, 2.0, 4.0}));

    // Over 4 refreshes: the first two weigh equally (power 2 and 8 in bin 2 -> mean 8),
    // then each new one a quarter.
    SpectrumAverager four;
    four.setCount(4);
    four.add(a);
    const Spectrum &mean = four.add(b);
    QCOMPARE(mean.rms[1], std::sqrt(2.0)); // (4 + 0) / 2
    QCOMPARE(mean.rms[2], std::sqrt(8.0)); // (0 + 16) / 2
    four.add(b);
    four.add(b);
    const Spectrum &fifth = four.add(b);
    // Power in bin 1: 4, 2, 4/3, 1, then 1 - 1/4 = 0.75.
    QVERIFY2(std::fabs(fifth.rms[1] - std::sqrt(0.75)) < 1e-12,
             qPrintable(QString::number(fifth.rms[1])));
    QCOMPARE(four.added(), 5);

    four.reset();
    QCOMPARE(four.add(b).rms, b.rms);
    QCOMPARE(four.maxHold(), b.rms);
    // Another bin width (a new time base) starts again.
    Spectrum c = a;
    c.binWidth = 200;
    QCOMPARE(four.add(c).rms, c.rms);
    QCOMPARE(four.added(), 1);
}

void TestSpectrum::xyMapping()
{
    const double side = 400; // 50 pixels a division
    const struct
    {
        double x, y, xPerDiv, yPerDiv;
        QPointF expected;
    } rows[] = {
        {0, 0, 1, 1, {200, 200}},
        {4, 4, 1, 1, {400, 0}},
        {-4, -4, 1, 1, {0, 400}},
        {1, -0.5, 1, 0.5, {250, 250}},
        {0.2, 2, 0.1, 2, {300, 150}},
        {10, 0, 1, 1, {700, 200}}, // beyond the graticule: beyond the square
    };
    for (const auto &row : rows) {
        const QPointF p = xyPoint(row.x, row.y, row.xPerDiv, row.yPerDiv, side);
        QVERIFY2(std::fabs(p.x() - row.expected.x()) < 1e-9 &&
                     std::fabs(p.y() - row.expected.y()) < 1e-9,
                 qPrintable(QStringLiteral("(%1 V, %2 V) at %3, %4: got %5, %6")
                                .arg(row.x)
                                .arg(row.y)
                                .arg(row.expected.x())
                                .arg(row.expected.y())
                                .arg(p.x())
                                .arg(p.y())));
    }
}

void TestSpectrum::xyLineAndCircle()
{
    const double side = 400;
    const double centre = side / 2;
    std::vector<double> s(kSamples), c(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        s[std::size_t(i)] = 3 * std::sin(2 * kPi * 10.3 * i / kSamples);
        c[std::size_t(i)] = 3 * std::cos(2 * kPi * 10.3 * i / kSamples);
    }
    // The same sine against itself at equal scales: the diagonal through the centre, 45°.
    for (const QPointF &p : xyPoints(s, s, 1, 1, side))
        QVERIFY2(std::fabs((p.x() - centre) + (p.y() - centre)) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2 is off the diagonal").arg(p.x()).arg(p.y())));
    // Shifted by 90°: a circle of 3 divisions.
    const double radius = 3 * side / kXyDivisions;
    for (const QPointF &p : xyPoints(s, c, 1, 1, side))
        QVERIFY2(std::fabs(std::hypot(p.x() - centre, p.y() - centre) - radius) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2 is off the circle").arg(p.x()).arg(p.y())));
    QCOMPARE(xyPoints(s, std::vector<double>(10), 1, 1, side).size(), std::size_t(10));
}

QTEST_GUILESS_MAIN(TestSpectrum)
#include "tst_spectrum.moc"
