// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The sweep's plan: how many frequencies and which, the stop reached once, what cannot be
// swept, the time base of a frequency and the command line's form.

#include "instrument/scalesteps.h"
#include "response/sweepplan.h"

#include <QTest>

#include <cmath>
#include <limits>

using SweepPlan::Settings;

Q_DECLARE_METATYPE(SweepPlan::Settings)

namespace {

Settings sweep(double start, double stop, int perDecade)
{
    Settings settings;
    settings.startHz = start;
    settings.stopHz = stop;
    settings.pointsPerDecade = perDecade;
    return settings;
}

} // namespace

class TestSweepPlan : public QObject
{
    Q_OBJECT

private slots:
    void frequencies_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("secondLast");
        QTest::addRow("10 Hz to 10 kHz, 10 a decade") << sweep(10, 1e4, 10) << 31 << 7943.282347;
        QTest::addRow("10 Hz to 100 kHz, 10 a decade") << sweep(10, 1e5, 10) << 41 << 79432.82347;
        QTest::addRow("1 Hz to 1 MHz, 50 a decade") << sweep(1, 1e6, 50) << 301 << 954992.5860;
        QTest::addRow("1 Hz to 1 MHz, 5 a decade") << sweep(1, 1e6, 5) << 31 << 630957.3445;
        QTest::addRow("20 Hz to 20 kHz, 10 a decade") << sweep(20, 2e4, 10) << 31 << 15886.56469;
        // A stop off the grid: the grid up to 1000, then 1500 itself.
        QTest::addRow("100 Hz to 1.5 kHz, 10 a decade")
            << sweep(100, 1500, 10) << 13 << 1258.925412;
        // Within a thousandth of a grid point the grid's point is the last.
        QTest::addRow("10 Hz to 100.05 Hz, 10 a decade")
            << sweep(10, 100.05, 10) << 11 << 79.43282347;
    }
    void frequencies()
    {
        QFETCH(Settings, settings);
        QFETCH(int, count);
        QFETCH(double, secondLast);
        const QList<double> f = SweepPlan::frequencies(settings);
        QCOMPARE(f.size(), count);
        QCOMPARE(f.first(), settings.startHz);
        const double last = std::abs(settings.stopHz - 100.05) < 1e-9 ? 100.0 : settings.stopHz;
        QVERIFY2(
            std::abs(f.last() - last) <= 1e-9 * last,
            qPrintable(QStringLiteral("last %1, want %2").arg(f.last(), 0, 'g', 17).arg(last)));
        QVERIFY2(f.last() <= settings.stopHz,
                 qPrintable(QStringLiteral("last %1 beyond the stop").arg(f.last(), 0, 'g', 17)));
        QVERIFY2(std::abs(f.at(f.size() - 2) / secondLast - 1) < 1e-9,
                 qPrintable(QStringLiteral("second last %1, want %2")
                                .arg(f.at(f.size() - 2), 0, 'g', 12)
                                .arg(secondLast, 0, 'g', 12)));
        // Rising, never twice the same: the grid's steps are 10^(1/N), the last up to the stop.
        for (qsizetype i = 1; i < f.size(); ++i) {
            QVERIFY2(f.at(i) > f.at(i - 1) * (1 + 1e-3),
                     qPrintable(QStringLiteral("%1 after %2").arg(f.at(i)).arg(f.at(i - 1))));
            if (i + 1 < f.size()) {
                const double step = f.at(i) / f.at(i - 1);
                QVERIFY2(std::abs(step - std::pow(10.0, 1.0 / settings.pointsPerDecade)) < 1e-9,
                         qPrintable(QStringLiteral("step %1 at %2").arg(step).arg(f.at(i))));
            }
        }
    }

    // A grid point that meets the stop within rounding is the stop itself, exactly, and once.
    void stopExactlyOnce()
    {
        for (int perDecade = SweepPlan::kMinPointsPerDecade;
             perDecade <= SweepPlan::kMaxPointsPerDecade; ++perDecade) {
            for (double start : {1.0, 10.0, 20.0, 31.6227766}) {
                for (int decades = 1; decades <= 5 && start * std::pow(10, decades) <= 1e6;
                     ++decades) {
                    Settings s = sweep(start, start * std::pow(10, decades), perDecade);
                    const QList<double> f = SweepPlan::frequencies(s);
                    QVERIFY2(f.size() == decades * perDecade + 1,
                             qPrintable(QStringLiteral("%1 to %2 at %3: %4 points")
                                            .arg(s.startHz)
                                            .arg(s.stopHz)
                                            .arg(perDecade)
                                            .arg(f.size())));
                    QCOMPARE(f.last(), s.stopHz);
                }
            }
        }
    }

    void problems_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("words"); // a piece of the problem; empty: none
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("the default") << Settings() << QString();
        QTest::addRow("the whole range") << sweep(1, 1e6, 10) << QString();
        QTest::addRow("start = stop") << sweep(1000, 1000, 10) << QStringLiteral("not below");
        QTest::addRow("start > stop") << sweep(2000, 1000, 10) << QStringLiteral("not below");
        QTest::addRow("start under 1 Hz") << sweep(0.5, 1000, 10) << QStringLiteral("start");
        QTest::addRow("stop over 1 MHz") << sweep(10, 2e6, 10) << QStringLiteral("stop");
        QTest::addRow("start NaN") << sweep(nan, 1000, 10) << QStringLiteral("numbers");
        QTest::addRow("4 a decade") << sweep(10, 1000, 4) << QStringLiteral("points per decade");
        QTest::addRow("51 a decade") << sweep(10, 1000, 51) << QStringLiteral("points per decade");
        Settings s;
        s.amplitudeVolts = 0.005;
        QTest::addRow("amplitude 5 mV") << s << QStringLiteral("amplitude");
        s.amplitudeVolts = 6;
        QTest::addRow("amplitude 6 V") << s << QStringLiteral("amplitude");
        s = Settings();
        s.outputChannel = 1;
        QTest::addRow("CH1 for both") << s << QStringLiteral("both CH1");
        s = Settings();
        s.inputChannel = 2;
        s.outputChannel = 1;
        QTest::addRow("channels swapped") << s << QString();
        s.inputChannel = 3;
        QTest::addRow("CH3") << s << QStringLiteral("channel 3");
        s = Settings();
        s.settlingRefreshes = SweepPlan::kMaxSettlingRefreshes + 1;
        QTest::addRow("21 settling refreshes") << s << QStringLiteral("settling");
        s.settlingRefreshes = -2;
        QTest::addRow("-2 settling refreshes") << s << QStringLiteral("settling");
        s.settlingRefreshes = 3;
        QTest::addRow("3 settling refreshes") << s << QString();
    }
    void problems()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, words);
        const QString problem = SweepPlan::problem(settings);
        if (words.isEmpty()) {
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("problem: ") + problem));
            QVERIFY2(!SweepPlan::frequencies(settings).isEmpty(), "no frequencies");
        } else {
            QVERIFY2(problem.contains(words),
                     qPrintable(
                         QStringLiteral("problem \"%1\" does not say \"%2\"").arg(problem, words)));
            QVERIFY2(SweepPlan::frequencies(settings).isEmpty(), "frequencies despite a problem");
        }
    }

    void timeBase_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("samplesPerPeriod");
        // Two periods across 12 divisions need 2 / (12 f) seconds per division.
        QTest::addRow("1 Hz") << 1.0 << QStringLiteral("200ms") << 250.0;          // >= 166.7 ms
        QTest::addRow("10 Hz") << 10.0 << QStringLiteral("20ms") << 250.0;         // >= 16.67 ms
        QTest::addRow("1 kHz") << 1000.0 << QStringLiteral("200us") << 250.0;      // >= 166.7 us
        QTest::addRow("1 MHz") << 1e6 << QStringLiteral("200ns") << 250.0;         // >= 166.7 ns
        QTest::addRow("12.5 Hz") << 12.5 << QStringLiteral("20ms") << 200.0;       // >= 13.3 ms
        QTest::addRow("16.667 Hz") << 50.0 / 3 << QStringLiteral("10ms") << 300.0; // = 10 ms
        QTest::addRow("40 Hz") << 40.0 << QStringLiteral("5.0ms") << 250.0;        // >= 4.17 ms
        QTest::addRow("0.001 Hz") << 0.001 << QStringLiteral("200s") << 250.0;
    }
    void timeBase()
    {
        QFETCH(double, frequency);
        QFETCH(QString, item);
        QFETCH(double, samplesPerPeriod);
        const auto base = SweepPlan::timeBaseFor(frequency);
        QVERIFY2(base.has_value(), "no time base");
        QCOMPARE(base->item, item);
        QCOMPARE(base->index, int(ScaleSteps::secondsPerDivision().indexOf(item)));
        QVERIFY2(std::abs(base->secondsPerDivision / ScaleSteps::secondsOf(item) - 1) < 1e-12,
                 qPrintable(QString::number(base->secondsPerDivision)));
        QVERIFY2(std::abs(base->samplesPerPeriod / samplesPerPeriod - 1) < 1e-9,
                 qPrintable(QStringLiteral("%1 samples per period, want %2")
                                .arg(base->samplesPerPeriod)
                                .arg(samplesPerPeriod)));
        QVERIFY(base->enoughSamples());
        // The step before shows fewer than two periods.
        if (base->index > 0) {
            const double finer =
                ScaleSteps::secondsOf(ScaleSteps::secondsPerDivision().at(base->index - 1));
            QVERIFY2(12 * finer * frequency < SweepPlan::kMinPeriodsShown,
                     qPrintable(QStringLiteral("%1 would do").arg(finer)));
        }
    }

    void noTimeBase_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addRow("0.0001 Hz: 1000s shows 1.2 periods") << 1e-4;
        QTest::addRow("0 Hz") << 0.0;
        QTest::addRow("negative") << -1000.0;
        QTest::addRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void noTimeBase()
    {
        QFETCH(double, frequency);
        const auto base = SweepPlan::timeBaseFor(frequency);
        QVERIFY2(!base,
                 qPrintable(QStringLiteral("time base %1").arg(base ? base->item : QString())));
    }

    void parseGood_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("perDecade");
        QTest::addColumn<double>("amplitude");
        QTest::addRow("plain") << QStringLiteral("10:100000:10") << 10.0 << 1e5 << 10 << 1.0;
        QTest::addRow("k and M") << QStringLiteral("2.5k:1M:20") << 2500.0 << 1e6 << 20 << 1.0;
        QTest::addRow("exponent") << QStringLiteral("1e1:1e5:5") << 10.0 << 1e5 << 5 << 1.0;
        QTest::addRow("amplitude") << QStringLiteral("10:10k:10:0.5") << 10.0 << 1e4 << 10 << 0.5;
        QTest::addRow("blanks around")
            << QStringLiteral(" 100:1k:50 ") << 100.0 << 1e3 << 50 << 1.0;
    }
    void parseGood()
    {
        QFETCH(QString, text);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, perDecade);
        QFETCH(double, amplitude);
        QString error = QStringLiteral("left over");
        const auto settings = SweepPlan::parse(text, &error);
        QVERIFY2(settings.has_value(), qPrintable(error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(settings->startHz, start);
        QCOMPARE(settings->stopHz, stop);
        QCOMPARE(settings->pointsPerDecade, perDecade);
        QCOMPARE(settings->amplitudeVolts, amplitude);
        // The rest as by default.
        Settings expected;
        expected.startHz = start;
        expected.stopHz = stop;
        expected.pointsPerDecade = perDecade;
        expected.amplitudeVolts = amplitude;
        QVERIFY2(*settings == expected, "a setting the text does not name changed");
    }

    void parseBad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::addRow("empty") << QString() << QStringLiteral("START:STOP");
        QTest::addRow("two parts") << QStringLiteral("10:1000") << QStringLiteral("START:STOP");
        QTest::addRow("five parts") << QStringLiteral("10:1000:10:1:2") << QStringLiteral("START");
        QTest::addRow("start no number")
            << QStringLiteral("ten:1000:10") << QStringLiteral("start");
        QTest::addRow("unit Hz") << QStringLiteral("10Hz:1000:10") << QStringLiteral("start");
        QTest::addRow("lower-case m") << QStringLiteral("10:1m:10") << QStringLiteral("stop");
        QTest::addRow("stop inf") << QStringLiteral("10:inf:10") << QStringLiteral("stop");
        QTest::addRow("per decade 2.5") << QStringLiteral("10:1k:2.5") << QStringLiteral("whole");
        QTest::addRow("amplitude 1V")
            << QStringLiteral("10:1k:10:1V") << QStringLiteral("amplitude");
        QTest::addRow("start over stop")
            << QStringLiteral("10k:10:10") << QStringLiteral("not below");
        QTest::addRow("stop out of range")
            << QStringLiteral("10:2M:10") << QStringLiteral("outside");
        QTest::addRow("3 a decade")
            << QStringLiteral("10:1k:3") << QStringLiteral("points per decade");
        QTest::addRow("amplitude 10 V")
            << QStringLiteral("10:1k:10:10") << QStringLiteral("amplitude");
    }
    void parseBad()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QString error;
        const auto settings = SweepPlan::parse(text, &error);
        QVERIFY2(!settings, qPrintable(QStringLiteral("\"%1\" was read").arg(text)));
        QVERIFY2(error.contains(words),
                 qPrintable(QStringLiteral("\"%1\": error \"%2\" does not say \"%3\"")
                                .arg(text, error, words)));
        QVERIFY2(!SweepPlan::parse(text, nullptr), "read without an error to fill");
    }
};

QTEST_APPLESS_MAIN(TestSweepPlan)
#include "tst_sweepplan.moc"
