// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What a sweep's points say together, against responses known in closed form, sampled on the
// sweep's own grid (SweepPlan::frequencies) with the corner or centre off the grid.
//
// Tolerances, stated per case:
//  - gain and phase wrapping: exact to 1e-9;
//  - first-order low-pass |H| = 1/sqrt(1 + (f/fc)^2) at 10 points per decade: the −3 dB
//    frequency within 2 % of fc, from the lowest frequency's gain and from the peak's alike
//    (the −3 dB is half the power, so fc is where the closed form has it);
//  - second-order band-pass |H| = 1/sqrt(1 + Q^2 (f/f0 − f0/f)^2): the peak's frequency
//    within 2 % of f0, Q within 10 % and the peak's gain within 0.5 dB, at 10 points per decade
//    for Q up to 2 and at 50 for Q up to 10 (a band narrower than one step of the grid, as Q 5
//    at 10 a decade, cannot be measured by interpolating between points);
//  - readings between points: linear against log10(frequency), exact to 1e-9.

#include "response/responseanalysis.h"
#include "response/sweepplan.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace ResponseAnalysis;

Q_DECLARE_METATYPE(ResponsePoint)

namespace {

constexpr double kPi = 3.14159265358979323846;

ResponsePoint pointAt(double f, double gainDb, double phase = 0, int flags = 0)
{
    ResponsePoint p;
    p.frequencyHz = f;
    p.gainDb = gainDb;
    p.phaseDegrees = phase;
    p.flags = flags;
    return p;
}

// The points of a response |H(f)| (as a ratio) and its phase (degrees) on a sweep's grid.
QList<ResponsePoint> sampled(double start, double stop, int perDecade,
                             const std::function<double(double)> &magnitude,
                             const std::function<double(double)> &phase = {})
{
    SweepPlan::Settings settings;
    settings.startHz = start;
    settings.stopHz = stop;
    settings.pointsPerDecade = perDecade;
    QList<ResponsePoint> points;
    for (double f : SweepPlan::frequencies(settings))
        points << pointAt(f, 20 * std::log10(magnitude(f)), phase ? phase(f) : 0);
    return points;
}

QString listed(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 8);
    return texts.join(QStringLiteral(", "));
}

} // namespace

class TestResponseAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void gain_data()
    {
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("output");
        QTest::addColumn<double>("db"); // NaN: none
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addRow("equal") << 1.0 << 1.0 << 0.0;
        QTest::addRow("twice") << 0.5 << 1.0 << 6.0205999133;
        QTest::addRow("a tenth") << 2.0 << 0.2 << -20.0;
        QTest::addRow("1000 times") << 0.001 << 1.0 << 60.0;
        QTest::addRow("output 0") << 1.0 << 0.0 << nan;
        QTest::addRow("input 0") << 0.0 << 1.0 << nan;
        QTest::addRow("negative") << -1.0 << 1.0 << nan;
        QTest::addRow("NaN") << nan << 1.0 << nan;
        QTest::addRow("infinite") << 1.0 << inf << nan;
    }
    void gain()
    {
        QFETCH(double, input);
        QFETCH(double, output);
        QFETCH(double, db);
        const std::optional<double> g = gainDb(input, output);
        if (std::isnan(db)) {
            QVERIFY2(!g, qPrintable(QStringLiteral("gain %1").arg(g.value_or(0))));
        } else {
            QVERIFY2(g && std::abs(*g - db) < 1e-9,
                     qPrintable(
                         QStringLiteral("gain %1, want %2").arg(g.value_or(std::nan(""))).arg(db)));
        }
    }

    void wrap_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("wrapped");
        QTest::addRow("0") << 0.0 << 0.0;
        QTest::addRow("179") << 179.0 << 179.0;
        QTest::addRow("180") << 180.0 << 180.0;
        QTest::addRow("-180") << -180.0 << 180.0;
        QTest::addRow("190") << 190.0 << -170.0;
        QTest::addRow("-190") << -190.0 << 170.0;
        QTest::addRow("-270") << -270.0 << 90.0;
        QTest::addRow("540") << 540.0 << 180.0;
        QTest::addRow("-540") << -540.0 << 180.0;
        QTest::addRow("725") << 725.0 << 5.0;
        QTest::addRow("-360") << -360.0 << 0.0;
        QTest::addRow("-179.5") << -179.5 << -179.5;
    }
    void wrap()
    {
        QFETCH(double, degrees);
        QFETCH(double, wrapped);
        const double w = wrapDegrees(degrees);
        QVERIFY2(std::abs(w - wrapped) < 1e-9,
                 qPrintable(
                     QStringLiteral("%1 wrapped to %2, want %3").arg(degrees).arg(w).arg(wrapped)));
    }

    // A third-order low-pass's phase runs from 0 to −270°: each point measured wrapped, and
    // unwrapped against the last, follows it all the way down; so does a rising one.
    void unwrapAlongASweep_data()
    {
        QTest::addColumn<double>("sign");
        QTest::addRow("falling to -270") << -1.0;
        QTest::addRow("rising to +270") << 1.0;
    }
    void unwrapAlongASweep()
    {
        QFETCH(double, sign);
        const double fc = 1234;
        const auto truth = [&](double f) { return sign * 3 * std::atan(f / fc) * 180 / kPi; };
        const QList<ResponsePoint> points = sampled(
            10, 1e6, 20, [](double) { return 1.0; }, truth);
        std::optional<double> previous;
        bool crossedTheSeam = false;
        for (const ResponsePoint &p : points) {
            const double measured = wrapDegrees(p.phaseDegrees);
            crossedTheSeam = crossedTheSeam || std::abs(measured - p.phaseDegrees) > 1;
            const double unwrapped = unwrapDegrees(measured, previous);
            QVERIFY2(std::abs(unwrapped - p.phaseDegrees) < 1e-9,
                     qPrintable(QStringLiteral("at %1 Hz: %2, want %3")
                                    .arg(p.frequencyHz)
                                    .arg(unwrapped)
                                    .arg(p.phaseDegrees)));
            previous = unwrapped;
        }
        QVERIFY2(crossedTheSeam, "the phase never left (-180, 180]: nothing to unwrap");
        QVERIFY2(std::abs(*previous - sign * 270) < 1, qPrintable(QString::number(*previous)));
    }

    void unwrapFirstPoint()
    {
        QCOMPARE(unwrapDegrees(-170, std::nullopt), -170.0);
        QCOMPARE(unwrapDegrees(170, -170.0), -190.0);
        QCOMPARE(unwrapDegrees(-170, 170.0), 190.0);
        QCOMPARE(unwrapDegrees(10, -710.0), -710.0);
    }

    void notes_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("note");
        using Flag = ResponsePoint::Flag;
        QTest::addRow("none") << 0 << QString();
        QTest::addRow("poor fit, output clipped") << (int(Flag::PoorFit) | int(Flag::OutputClipped))
                                                  << QStringLiteral("poor fit; output clipped");
        QTest::addRow("small ones") << (int(Flag::InputSmall) | int(Flag::OutputSmall))
                                    << QStringLiteral("input small; output small");
        QTest::addRow("not settled, input clipped")
            << (int(Flag::NotSettled) | int(Flag::InputClipped))
            << QStringLiteral("input clipped; not settled");
        QTest::addRow("skipped") << int(Flag::Skipped)
                                 << QStringLiteral("skipped: too few samples per period");
    }
    void notes()
    {
        QFETCH(int, flags);
        QFETCH(QString, note);
        QCOMPARE(noteOf(flags), note);
    }

    void firstOrderLowPassCutoff_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<double>("passGain"); // the circuit's gain in its pass band
        QTest::addRow("from the lowest frequency") << int(Reference::LowestFrequency) << 1.0;
        QTest::addRow("from the peak") << int(Reference::Peak) << 1.0;
        QTest::addRow("gain 10, from the lowest frequency")
            << int(Reference::LowestFrequency) << 10.0;
        QTest::addRow("gain 0.3, from the peak") << int(Reference::Peak) << 0.3;
    }
    void firstOrderLowPassCutoff()
    {
        QFETCH(int, reference);
        QFETCH(double, passGain);
        const double fc = 1234;
        QList<ResponsePoint> points = sampled(
            10, 1e5, 10, [&](double f) { return passGain / std::sqrt(1 + (f / fc) * (f / fc)); });
        // Skipped points take no part, whatever they hold.
        points.insert(5, pointAt(fc * 0.9, 40, 0, int(ResponsePoint::Flag::Skipped)));
        points.append(pointAt(2e5, 40, 0, int(ResponsePoint::Flag::Skipped)));
        const auto ref = referenceGainDb(points, Reference(reference));
        QVERIFY2(ref && std::abs(*ref - 20 * std::log10(passGain)) < 0.01,
                 qPrintable(QStringLiteral("reference %1 dB").arg(ref.value_or(std::nan("")))));
        const QList<double> cutoffs = cutoffFrequencies(points, Reference(reference));
        QVERIFY2(cutoffs.size() == 1, qPrintable(QStringLiteral("cut-offs: ") + listed(cutoffs)));
        QVERIFY2(
            std::abs(cutoffs.first() / fc - 1) < 0.02,
            qPrintable(
                QStringLiteral("cut-off %1 Hz, want %2 within 2 %").arg(cutoffs.first()).arg(fc)));
    }

    // A band-pass crosses −3 dB from its peak twice, in the order of the sweep.
    void bandPassCutoffs()
    {
        const double f0 = 1234;
        const double q = 1;
        const QList<ResponsePoint> points = sampled(10, 1e5, 50, [&](double f) {
            const double x = f / f0 - f0 / f;
            return 1 / std::sqrt(1 + q * q * x * x);
        });
        const QList<double> cutoffs = cutoffFrequencies(points, Reference::Peak);
        // |H| = 1/sqrt(2) where f/f0 − f0/f = ±1/Q.
        const double low = f0 * (std::sqrt(1 + 4 * q * q) - 1) / (2 * q);
        const double high = f0 * (std::sqrt(1 + 4 * q * q) + 1) / (2 * q);
        QVERIFY2(cutoffs.size() == 2, qPrintable(QStringLiteral("cut-offs: ") + listed(cutoffs)));
        QVERIFY2(std::abs(cutoffs[0] / low - 1) < 0.02 && std::abs(cutoffs[1] / high - 1) < 0.02,
                 qPrintable(QStringLiteral("cut-offs %1, want %2, %3")
                                .arg(listed(cutoffs))
                                .arg(low)
                                .arg(high)));
        QVERIFY2(cutoffFrequencies(points, Reference::LowestFrequency).isEmpty(),
                 "a band-pass's lowest point is its lowest gain: nothing is 3 dB under it");
    }

    void noPoints()
    {
        const QList<ResponsePoint> skippedOnly = {
            pointAt(100, 0, 0, int(ResponsePoint::Flag::Skipped)),
            pointAt(200, -10, 0, int(ResponsePoint::Flag::Skipped))};
        for (const QList<ResponsePoint> &points : {QList<ResponsePoint>(), skippedOnly}) {
            QVERIFY(!referenceGainDb(points, Reference::Peak));
            QVERIFY(cutoffFrequencies(points, Reference::LowestFrequency).isEmpty());
            QVERIFY(!at(points, 150));
            QVERIFY(!peak(points));
        }
    }

    void readingBetweenPoints_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("gain"); // NaN: none
        QTest::addColumn<double>("phase");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Points: 100 Hz (0 dB, -10°), 1 kHz (-6 dB, -50°), 10 kHz (-26 dB, -170°), and a
        // skipped one at 3 kHz that would bend the line.
        QTest::addRow("at the first") << 100.0 << 0.0 << -10.0;
        QTest::addRow("at the middle") << 1000.0 << -6.0 << -50.0;
        QTest::addRow("at the last") << 10000.0 << -26.0 << -170.0;
        QTest::addRow("a decade's middle") << std::sqrt(10.0) * 100 << -3.0 << -30.0;
        QTest::addRow("a quarter decade past 1 kHz") << std::pow(10.0, 3.25) << -11.0 << -80.0;
        QTest::addRow("below the first") << 99.0 << nan << nan;
        QTest::addRow("above the last") << 10001.0 << nan << nan;
        QTest::addRow("NaN") << nan << nan << nan;
    }
    void readingBetweenPoints()
    {
        QFETCH(double, frequency);
        QFETCH(double, gain);
        QFETCH(double, phase);
        const QList<ResponsePoint> points = {
            pointAt(100, 0, -10), pointAt(1000, -6, -50),
            pointAt(3000, 30, 100, int(ResponsePoint::Flag::Skipped)), pointAt(1e4, -26, -170)};
        const auto reading = at(points, frequency);
        if (std::isnan(gain)) {
            QVERIFY2(!reading, qPrintable(QStringLiteral("a reading at %1 Hz").arg(frequency)));
            return;
        }
        QVERIFY2(reading, qPrintable(QStringLiteral("no reading at %1 Hz").arg(frequency)));
        QVERIFY2(std::abs(reading->gainDb - gain) < 1e-9 &&
                     std::abs(reading->phaseDegrees - phase) < 1e-9,
                 qPrintable(QStringLiteral("%1 dB, %2 deg; want %3 dB, %4 deg")
                                .arg(reading->gainDb)
                                .arg(reading->phaseDegrees)
                                .arg(gain)
                                .arg(phase)));
    }

    void onePointReadsOnlyThere()
    {
        const QList<ResponsePoint> points = {pointAt(500, -2, 45)};
        const auto there = at(points, 500);
        QVERIFY2(there && there->gainDb == -2 && there->phaseDegrees == 45, "no reading at 500 Hz");
        QVERIFY(!at(points, 501));
    }

    void bandPassPeak_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("perDecade");
        // The −3 dB band of Q spans a ratio of about 1 + 1/Q: at 10 a decade (steps of 1.26)
        // up to Q 2 puts points inside it; Q 5 and 10 need 50 a decade (steps of 1.047).
        for (double q : {0.7, 1.0, 2.0})
            QTest::addRow("Q %g, 10 a decade", q) << q << 10;
        for (double q : {0.7, 1.0, 2.0, 5.0, 10.0})
            QTest::addRow("Q %g, 50 a decade", q) << q << 50;
    }
    void bandPassPeak()
    {
        QFETCH(double, q);
        QFETCH(int, perDecade);
        const double f0 = 1234;
        const double gain = 4; // 12 dB at the peak
        const QList<ResponsePoint> points = sampled(10, 1e5, perDecade, [&](double f) {
            const double x = f / f0 - f0 / f;
            return gain / std::sqrt(1 + q * q * x * x);
        });
        const auto found = peak(points);
        QVERIFY2(found, "no peak");
        QVERIFY2(std::abs(found->frequencyHz / f0 - 1) < 0.02,
                 qPrintable(QStringLiteral("peak at %1 Hz, want %2 within 2 %")
                                .arg(found->frequencyHz)
                                .arg(f0)));
        QVERIFY2(std::abs(found->q / q - 1) < 0.1,
                 qPrintable(QStringLiteral("Q %1, want %2 within 10 %").arg(found->q).arg(q)));
        QVERIFY2(std::abs(found->gainDb - 20 * std::log10(gain)) < 0.5,
                 qPrintable(QStringLiteral("peak gain %1 dB").arg(found->gainDb)));
    }

    void noPeak_data()
    {
        QTest::addColumn<QList<ResponsePoint>>("points");
        const auto lowPass = [](double f) { return 1 / std::sqrt(1 + (f / 1000) * (f / 1000)); };
        QTest::addRow("low-pass: highest at the start") << sampled(10, 1e5, 10, lowPass);
        QTest::addRow("high-pass: highest at the end") << sampled(
            10, 1e5, 10, [](double f) { return 1 / std::sqrt(1 + (1000 / f) * (1000 / f)); });
        // A broad peak whose −3 dB on the high side lies beyond the sweep.
        QTest::addRow("no -3 dB above") << sampled(10, 1e5, 10, [](double f) {
            const double x = f / 6e4 - 6e4 / f;
            return 1 / std::sqrt(1 + 0.3 * x * x);
        });
        QTest::addRow("two points") << QList<ResponsePoint>{pointAt(10, 0), pointAt(20, -1)};
    }
    void noPeak()
    {
        QFETCH(QList<ResponsePoint>, points);
        const auto found = peak(points);
        QVERIFY2(!found,
                 qPrintable(QStringLiteral("a peak at %1 Hz").arg(found ? found->frequencyHz : 0)));
    }
};

QTEST_APPLESS_MAIN(TestResponseAnalysis)
#include "tst_responseanalysis.moc"
