// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The emulated instrument's cabling for the spectrum and XY: CH2 on a phase-shifted copy of
// the generator or on a harmonic of it, and added noise of a known RMS. The generator gives
// 2 Vpp at 1 kHz (50 units peak to peak at 1.00V per division), 100 samples a period at
// 500us per division. Tolerances: a CH2 sample within 5 units of CH1's a lag before,
// interpolated between two samples (up to two units of the instrument's own noise on each
// side, and half a unit of rounding on each); the noise's RMS within 10 % (600 samples give about 3
// % of scatter).

#include "instrumentmodel.h"
#include "modelprobe.h"

#include <QTest>

#include <cmath>

using modelprobe::applySettings;
using modelprobe::trace;

namespace {

constexpr double kPi = 3.14159265358979323846;

int risingCrossings(const std::vector<int> &samples)
{
    int count = 0;
    bool below = samples.empty() || samples.front() < 0;
    for (int v : samples) {
        // A band of 4 units either way keeps the noise from counting.
        if (below && v > 4) {
            ++count;
            below = false;
        } else if (!below && v < -4) {
            below = true;
        }
    }
    return count;
}

} // namespace

class EmuWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void shiftedCopyLagsTheGenerator_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::newRow("90°") << 90.0;
        QTest::newRow("45°") << 45.0;
        QTest::newRow("180°") << 180.0;
    }
    void shiftedCopyLagsTheGenerator()
    {
        QFETCH(double, degrees);
        emu::InstrumentModel model;
        model.cableCh2ToShiftedGenerator(degrees);
        const std::vector<int> ch1 = trace(model, 1);
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch1.size(), std::size_t(600));
        QCOMPARE(ch2.size(), std::size_t(600));
        // 100 samples a period: CH2 now is CH1 `lag` samples ago (between two samples:
        // interpolated).
        const double lag = degrees / 360 * 100;
        const int whole = int(std::floor(lag));
        const double part = lag - whole;
        for (int i = whole + 1; i < 600; ++i) {
            const double before =
                (1 - part) * ch1[std::size_t(i - whole)] + part * ch1[std::size_t(i - whole - 1)];
            QVERIFY2(std::fabs(ch2[std::size_t(i)] - before) <= 5,
                     qPrintable(QStringLiteral("sample %1: CH2 %2, CH1 %3 samples before %4")
                                    .arg(i)
                                    .arg(ch2[std::size_t(i)])
                                    .arg(lag)
                                    .arg(before)));
        }
        // Back on the calibrator: 0 V to 2 V, never below -4 units.
        model.cableCh2ToCalibrator();
        const std::vector<int> calibrator = trace(model, 2);
        QVERIFY2(*std::min_element(calibrator.begin(), calibrator.end()) >= -4,
                 "CH2 is not back on the calibrator");
    }

    // With the trigger on CH2 its own rising edge through 0 V lands at the screen centre,
    // wherever the cabling puts CH2 in time against the generator.
    void triggerOnShiftedCopyCentresItsEdge_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::newRow("90°") << 90.0;
        QTest::newRow("45°") << 45.0;
        QTest::newRow("180°") << 180.0;
        QTest::newRow("-60°") << -60.0;
    }
    void triggerOnShiftedCopyCentresItsEdge()
    {
        QFETCH(double, degrees);
        emu::InstrumentModel model;
        model.cableCh2ToShiftedGenerator(degrees);
        QVERIFY(applySettings(model, {":TRIGger:SINGle:SOURce CH2"}));
        const std::vector<int> ch2 = trace(model, 2);
        QCOMPARE(ch2.size(), std::size_t(600));
        // 25 units of amplitude, 100 samples a period, rising through 0 at sample 300: within
        // two units of noise and half a unit of rounding.
        for (int i = 0; i < 600; ++i) {
            const double expected = 25 * std::sin(2 * kPi * (i - 300) / 100.0);
            QVERIFY2(std::fabs(ch2[std::size_t(i)] - expected) <= 2.5,
                     qPrintable(QStringLiteral("sample %1: CH2 %2, a sine rising at the centre %3")
                                    .arg(i)
                                    .arg(ch2[std::size_t(i)])
                                    .arg(expected)));
        }
    }

    void harmonicHasItsFrequency_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
        QTest::newRow("5") << 5;
    }
    void harmonicHasItsFrequency()
    {
        QFETCH(int, order);
        emu::InstrumentModel model;
        model.cableCh2ToGeneratorHarmonic(order);
        const std::vector<int> ch1 = trace(model, 1);
        const std::vector<int> ch2 = trace(model, 2);
        const int periods = risingCrossings(ch1);
        QVERIFY2(periods >= 5 && periods <= 6, qPrintable(QString::number(periods)));
        const int harmonicPeriods = risingCrossings(ch2);
        QVERIFY2(
            std::abs(harmonicPeriods - order * 6) <= 1,
            qPrintable(
                QStringLiteral("%1 periods on CH2, %2 on CH1").arg(harmonicPeriods).arg(periods)));
        // The same swing as the generator's.
        const auto [low, high] = std::minmax_element(ch2.begin(), ch2.end());
        QVERIFY2(*high - *low >= 46 && *high - *low <= 54,
                 qPrintable(QString::number(*high - *low)));
    }

    void addedNoiseHasItsRms_data()
    {
        QTest::addColumn<double>("volts");
        QTest::newRow("0.2 V") << 0.2;   // 5 units
        QTest::newRow("0.4 V") << 0.4;   // 10 units
        QTest::newRow("0.12 V") << 0.12; // 3 units
    }
    void addedNoiseHasItsRms()
    {
        QFETCH(double, volts);
        emu::InstrumentModel model;
        QVERIFY(applySettings(model, {":CHAN OFF"})); // CH1 at 0 V
        const auto rmsOf = [](const std::vector<int> &samples) {
            double sum = 0, squares = 0;
            for (int v : samples) {
                sum += v;
                squares += double(v) * v;
            }
            const double mean = sum / double(samples.size());
            return std::sqrt(squares / double(samples.size()) - mean * mean);
        };
        const double own = rmsOf(trace(model, 1));
        model.setAddedNoise(volts);
        const double measured = rmsOf(trace(model, 1));
        // Independent noises add in power: the instrument's own and rounding stay in.
        const double expected = std::sqrt(std::pow(volts * 25, 2) + own * own);
        QVERIFY2(std::fabs(measured - expected) <= 0.1 * expected,
                 qPrintable(QStringLiteral("noise %1 units RMS, expected %2 (own %3)")
                                .arg(measured)
                                .arg(expected)
                                .arg(own)));
        model.setAddedNoise(0);
        QVERIFY2(rmsOf(trace(model, 1)) < 1.5, "the noise did not switch off");
    }
};

QTEST_GUILESS_MAIN(EmuWiringTest)
#include "tst_emu_wiring.moc"
