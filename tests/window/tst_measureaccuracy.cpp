// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Accuracy end to end: the emulated instrument's generator (cabled to CH1) set from the
// Generator page to signals whose true values are known, its calibrator on CH2 (1 kHz square,
// 0 V to 2 V), and the measurements of the refresh the window hands on compared with them.
//
// Tolerances: the instrument rounds each sample to a unit (40 mV at 1 V/div) and adds up to
// two units of noise. Levels taken from extremes (Max, Min) within 2.5 units, differences of
// extremes (Peak-to-peak) within 5; levels from the histogram (Top, Base, Amplitude on flat
// states) within one unit; Mean, RMS and AC RMS within one unit (the ramp's mean within its
// step of 2 units a sample). Frequency and period within 0.5 %: a step lies between two
// samples, so each crossing is within a sample of the true edge, 0.4 % over five periods of
// 100 samples (1 % on the ramp, whose slow rising edge the noise moves by a sample more). Duty
// cycle within 1.5 percentage points, widths within one sample interval; rise times within
// 3 % (6 % on the ramp, whose 10 % and 90 % levels come from the noisy extremes).

#include "measure/measurements.h"
#include "refresh/refreshfeed.h"
#include "windowharness.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Measure;

namespace {

struct Expected
{
    Quantity quantity;
    double value;
    double tolerance;
    bool upperBound = false;
};
using ExpectedList = QList<Expected>;

constexpr double kUnit = 1.0 / 25; // volts of one sample unit at 1.00V per division

} // namespace

Q_DECLARE_METATYPE(Expected)

class MeasureAccuracyTest : public QObject
{
    Q_OBJECT

private:
    // Waits for `count` more good refreshes and gives the measurements of the last.
    static std::array<ChannelMeasurements, 2> measureAfterRefreshes(WindowHarness &harness,
                                                                    int count)
    {
        auto *feed = harness.window().findChild<RefreshFeed *>();
        if (!feed)
            return {};
        QSignalSpy refreshed(feed, &RefreshFeed::refreshed);
        if (!QTest::qWaitFor([&] { return refreshed.count() >= count; }, 20000))
            return {};
        return measureSnapshot(*feed->last());
    }

    static void compare(const ChannelMeasurements &channel, const ExpectedList &expected)
    {
        for (const Expected &e : expected) {
            const Measurement &m = channel[e.quantity];
            const QString what = quantityName(e.quantity);
            QVERIFY2(m.value.has_value(), qPrintable(what + QStringLiteral(": ") + m.reason));
            QVERIFY2(std::fabs(*m.value - e.value) <= e.tolerance * (1 + 1e-6),
                     qPrintable(QStringLiteral("%1 = %2, expected %3 +- %4")
                                    .arg(what)
                                    .arg(*m.value, 0, 'g', 8)
                                    .arg(e.value, 0, 'g', 8)
                                    .arg(e.tolerance, 0, 'g', 3)));
            QCOMPARE(m.upperBound, e.upperBound);
        }
    }

    static ExpectedList frequency(double hertz, double fraction = 0.005)
    {
        return {{Quantity::Frequency, hertz, fraction * hertz},
                {Quantity::Period, 1 / hertz, fraction / hertz}};
    }

private slots:
    void generatorOnCh1_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("amplitude"); // peak to peak
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("timebase");
        QTest::addColumn<QString>("scale");   // as the Vertical page lists it
        QTest::addColumn<QString>("readout"); // as the instrument writes it
        QTest::addColumn<ExpectedList>("expected");

        {
            // 5 Vpp, 1 kHz: six periods at 500us per division.
            const double peak = 2.5;
            ExpectedList e = frequency(1000);
            e += {{Quantity::Max, peak, 2.5 * kUnit},
                  {Quantity::Min, -peak, 2.5 * kUnit},
                  {Quantity::PeakToPeak, 2 * peak, 5 * kUnit},
                  {Quantity::Mean, 0, kUnit},
                  {Quantity::Rms, peak / std::sqrt(2), kUnit},
                  {Quantity::AcRms, peak / std::sqrt(2), kUnit},
                  {Quantity::DutyCycle, 50, 1.5},
                  {Quantity::RiseTime, std::asin(0.8) / M_PI * 1e-3, 0.03e-3 * std::asin(0.8)}};
            QTest::newRow("sine 5 Vpp 1 kHz") << "SINE" << 5.0 << 1000.0 << 0.0 << "500us"
                                              << "1.0V"
                                              << "1.00V" << e;
        }
        {
            // 4 Vpp about 1 V, 2 kHz: from -1 V to 3 V, twelve periods at 500us per division.
            ExpectedList e = frequency(2000);
            e += {{Quantity::Top, 3, kUnit},
                  {Quantity::Base, -1, kUnit},
                  {Quantity::Amplitude, 4, kUnit},
                  {Quantity::Mean, 1, kUnit},
                  {Quantity::AcRms, 2, kUnit},
                  {Quantity::PositiveWidth, 0.25e-3, 10e-6},
                  {Quantity::NegativeWidth, 0.25e-3, 10e-6},
                  {Quantity::DutyCycle, 50, 1.5},
                  // A step between two samples: shorter than one sample interval (10 us).
                  {Quantity::RiseTime, 10e-6, 0, true},
                  {Quantity::FallTime, 10e-6, 0, true}};
            QTest::newRow("square 4 Vpp 2 kHz, offset 1 V")
                << "SQUARE" << 4.0 << 2000.0 << 1.0 << "500us"
                << "1.0V"
                << "1.00V" << e;
        }
        {
            // 4 Vpp, 500 Hz at 500mV per division: rising from -2 V to 2 V (-100 to 100 units)
            // over each period, six periods at 1.0ms per division; 10 % to 90 % takes 80 % of
            // the period. The slow edge rises 2 units a sample: the noise moves each mid
            // crossing by up to a sample more than on a step, over five periods of 100 samples
            // up to 0.8 %.
            const double unit = 0.5 / 25;
            ExpectedList e = frequency(500, 0.01);
            e += {{Quantity::Max, 2, 2.5 * unit},
                  {Quantity::Min, -2, 2.5 * unit},
                  // Samples step 2 units along the ramp: where they fall in the period moves
                  // the mean by up to a step.
                  {Quantity::Mean, 0, 2 * unit},
                  {Quantity::AcRms, 2 / std::sqrt(3), unit},
                  // Top and Base are the noisy extremes: the 10 % and 90 % levels lie up to
                  // 2 units further out, a sample each on this slope.
                  {Quantity::RiseTime, 0.8 * 2e-3, 0.06 * 0.8 * 2e-3},
                  {Quantity::FallTime, 20e-6, 0, true}};
            QTest::newRow("ramp 4 Vpp 500 Hz at 500mV per division")
                << "RAMP" << 4.0 << 500.0 << 0.0 << "1.0ms"
                << "500mV"
                << "500mV" << e;
        }
    }

    void generatorOnCh1()
    {
        QFETCH(QString, function);
        QFETCH(double, amplitude);
        QFETCH(double, frequency);
        QFETCH(double, offset);
        QFETCH(QString, timebase);
        QFETCH(QString, scale);
        QFETCH(QString, readout);
        QFETCH(ExpectedList, expected);

        WindowHarness harness;
        auto *shape = harness.widget<QComboBox>(QStringLiteral("cbGenFunction"));
        QVERIFY(shape->findText(function) >= 0);
        shape->setCurrentIndex(shape->findText(function));
        harness.widget<QDoubleSpinBox>(QStringLiteral("sbAmplitude"))->setValue(amplitude);
        harness.widget<QDoubleSpinBox>(QStringLiteral("sbGenFreq"))->setValue(frequency);
        harness.widget<QDoubleSpinBox>(QStringLiteral("sbGenOffset"))->setValue(offset);
        harness.widget<QPushButton>(QStringLiteral("btnGenApply"))->click();

        auto *volts = harness.widget<QComboBox>(QStringLiteral("cbCh1Scale"));
        QVERIFY(volts->findText(scale) >= 0);
        volts->setCurrentIndex(volts->findText(scale));
        harness.widget<QPushButton>(QStringLiteral("btnApplyVertCh1"))->click();

        auto *time = harness.widget<QComboBox>(QStringLiteral("cbHorScale"));
        QVERIFY(time->findText(timebase) >= 0);
        time->setCurrentIndex(time->findText(timebase));
        harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"))->click();

        // Several refreshes after the settings, so the picture is of the new signal.
        const std::array<ChannelMeasurements, 2> m = measureAfterRefreshes(harness, 3);
        auto *feed = harness.window().findChild<RefreshFeed *>();
        QVERIFY(feed && feed->last());
        QCOMPARE(feed->last()->header.scale, timebase);
        QCOMPARE(feed->last()->header.ch1Scale, readout);
        QVERIFY(m[0].displayed);
        QVERIFY(!m[0].clipped);
        compare(m[0], expected);
    }

    void calibratorOnCh2()
    {
        WindowHarness harness;
        const std::array<ChannelMeasurements, 2> m = measureAfterRefreshes(harness, 3);
        QVERIFY(m[1].displayed);
        QVERIFY(!m[1].clipped);
        ExpectedList e = frequency(1000);
        e += {{Quantity::Top, 2, kUnit},       {Quantity::Base, 0, kUnit},
              {Quantity::Amplitude, 2, kUnit}, {Quantity::Mean, 1, kUnit},
              {Quantity::DutyCycle, 50, 1.5},  {Quantity::PositiveWidth, 0.5e-3, 10e-6}};
        compare(m[1], e);
    }
};

QTEST_MAIN(MeasureAccuracyTest)
#include "tst_measureaccuracy.moc"
