// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Statistics of measurements over refreshes: the running figures over a known sequence, and
// when the statistics of both channels start again.

#include "measure/measurementstatistics.h"
#include "measure/runningstatistics.h"

#include <QTest>

#include <cmath>

using namespace Measure;

namespace {

// Checks how figures build up from one refresh to the next, by feeding hand-built snapshots and
// values to the code under test. RunningStatistics is first tried alone on plain numbers.
// MeasurementStatistics then gets pairs of a snapshot, whose three texts form the basis the
// figures belong to, and the values measured in it. A changed text makes it drop the old figures
// before it counts the new refresh. Each test builds its own objects, so no state passes from one
// test to another.
CycleSnapshot snapshotWith(const QString &ch1Scale, const QString &ch2Scale,
                           const QString &timebase)
{
    CycleSnapshot snapshot;
    snapshot.header.ch1Scale = ch1Scale;
    snapshot.header.ch2Scale = ch2Scale;
    snapshot.header.scale = timebase;
    return snapshot;
}

// Both channels with the given mean on CH1 and period on CH2; every other value empty.
std::array<ChannelMeasurements, 2> valuesWith(std::optional<double> mean,
                                              std::optional<double> period,
                                              bool periodIsUpperBound = false)
{
    std::array<ChannelMeasurements, 2> values;
    // Every quantity starts out without a value but with a reason, so only the two filled in below
    // can ever be counted.
    for (ChannelMeasurements &channel : values) {
        for (Measurement &m : channel.values)
            m.reason = QStringLiteral("channel off");
    }
    // The two channels get different quantities, so a value booked under the wrong channel shows
    // up in a place that must stay empty.
    Measurement &m = values[0].values[std::size_t(Quantity::Mean)];
    m.value = mean;
    // The reason is empty exactly when there is a value.
    m.reason = mean ? QString() : QStringLiteral("clipped");
    Measurement &p = values[1].values[std::size_t(Quantity::Period)];
    p.value = period;
    p.upperBound = periodIsUpperBound;
    p.unit = Unit::Second;
    p.reason = period ? QString() : QStringLiteral("fewer than two periods on screen");
    return values;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix, so the two must be renamed together.
class TestMeasurementStatistics : public QObject
{
    Q_OBJECT

private slots:
    void runningFigures_data();
    void runningFigures();
    void runningReset();
    void countsOnlyValues();
    void startsAgain_data();
    void startsAgain();
    void resetByHand();
    void upperBounds();
};

void TestMeasurementStatistics::runningFigures_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("deviation"); // population standard deviation

    // The squared distances from 5 are 9+1+1+1+0+0+4+16 = 32, and 32 / 8 = 4 has the root 2.
    // Dividing by n - 1 = 7 would give about 2.14.
    QTest::newRow("textbook") << QList<double>{2, 4, 4, 4, 5, 5, 7, 9} << 5.0 << 2.0 << 9.0 << 2.0;
    // With a single value the deviation must be 0; a division by n - 1 would be a division by zero
    // here.
    QTest::newRow("one value") << QList<double>{-3.5} << -3.5 << -3.5 << -3.5 << 0.0;
    // The squares are 2.25+0.25+0.25+2.25 = 5, and 5 / 4 = 1.25. All values lie below zero, so a
    // maximum that started from 0 would never come down to -1.
    QTest::newRow("negative and falling")
        << QList<double>{-1, -2, -3, -4} << -2.5 << -4.0 << -1.0 << std::sqrt(1.25);
    // A large offset with a small spread: naive sums of squares lose these digits.
    QTest::newRow("large offset") << QList<double>{1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16} << 1e9 + 10
                                  << 1e9 + 4 << 1e9 + 16 << std::sqrt(22.5);
    QTest::newRow("microseconds") << QList<double>{1e-6, 3e-6} << 2e-6 << 1e-6 << 3e-6 << 1e-6;
}

void TestMeasurementStatistics::runningFigures()
{
    QFETCH(QList<double>, values);
    QFETCH(double, mean);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, deviation);

    RunningStatistics s;
    QVERIFY(s.isEmpty());
    for (double v : values)
        s.add(v);
    QCOMPARE(s.count(), values.size());
    QCOMPARE(s.mean(), mean);
    QCOMPARE(s.min(), min);
    QCOMPARE(s.max(), max);
    // The tolerance is 1e-9 up to a deviation of 1 and grows with it above that. A purely relative
    // one would leave no room at the expected 0 of the single value.
    QVERIFY2(std::fabs(s.standardDeviation() - deviation) <= 1e-9 * std::max(1.0, deviation),
             qPrintable(QString::number(s.standardDeviation(), 'g', 17)));
}

void TestMeasurementStatistics::runningReset()
{
    RunningStatistics s;
    // Large values come first so that leftovers show: without the reset the maximum would stay 200
    // and the mean would be 304 / 4 = 76.
    s.add(100);
    s.add(200);
    s.reset();
    QVERIFY(s.isEmpty());
    s.add(1);
    s.add(3);
    QCOMPARE(s.count(), 2);
    QCOMPARE(s.mean(), 2.0);
    QCOMPARE(s.min(), 1.0);
    QCOMPARE(s.max(), 3.0);
    QCOMPARE(s.standardDeviation(), 1.0);
}

void TestMeasurementStatistics::countsOnlyValues()
{
    MeasurementStatistics stats;
    const CycleSnapshot snapshot = snapshotWith("1.00V", "500mV", "1.0ms");
    stats.add(snapshot, valuesWith(2.0, 1e-3));
    stats.add(snapshot, valuesWith(std::nullopt, 3e-3)); // CH1 mean not measurable
    stats.add(snapshot, valuesWith(4.0, std::nullopt));  // CH2 period not measurable
    stats.add(snapshot, valuesWith(6.0, 2e-3));

    // Each refresh counts here, even one that lacks a value, while a quantity's own count below
    // leaves out the refresh without it: 4 against 3.
    QCOMPARE(stats.refreshCount(), 4);
    QVERIFY(!stats.lastAddReset());
    const RunningStatistics &mean = stats.statistics(0, Quantity::Mean);
    QCOMPARE(mean.count(), 3);
    QCOMPARE(mean.mean(), 4.0);
    QCOMPARE(mean.min(), 2.0);
    QCOMPARE(mean.max(), 6.0);
    // The values 2, 4 and 6 lie 2, 0 and 2 from their mean, so the variance is 8 / 3.
    QVERIFY(std::fabs(mean.standardDeviation() - std::sqrt(8.0 / 3)) < 1e-12);
    const RunningStatistics &period = stats.statistics(1, Quantity::Period);
    QCOMPARE(period.count(), 3);
    QCOMPARE(period.mean(), 2e-3);
    // Values that were never given are not counted, and the channels are kept apart.
    QVERIFY(stats.statistics(0, Quantity::Period).isEmpty());
    QVERIFY(stats.statistics(1, Quantity::Mean).isEmpty());
    QVERIFY(stats.statistics(0, Quantity::Max).isEmpty());
}

void TestMeasurementStatistics::startsAgain_data()
{
    QTest::addColumn<QString>("ch1Scale");
    QTest::addColumn<QString>("ch2Scale");
    QTest::addColumn<QString>("timebase");
    QTest::addColumn<bool>("reset");

    // These are the texts startsAgain() begins with; each later row changes exactly one of them.
    QTest::newRow("same texts") << "1.00V"
                                << "500mV"
                                << "1.0ms" << false;
    QTest::newRow("CH1 scale") << "2.00V"
                               << "500mV"
                               << "1.0ms" << true;
    // CH2 takes on the text CH1 already has, so each channel must be compared with its own earlier
    // text.
    QTest::newRow("CH2 scale") << "1.00V"
                               << "1.00V"
                               << "1.0ms" << true;
    QTest::newRow("time base") << "1.00V"
                               << "500mV"
                               << "500us" << true;
    QTest::newRow("scale becomes unreadable") << "?"
                                              << "500mV"
                                              << "1.0ms" << true;
}

void TestMeasurementStatistics::startsAgain()
{
    QFETCH(QString, ch1Scale);
    QFETCH(QString, ch2Scale);
    QFETCH(QString, timebase);
    QFETCH(bool, reset);

    MeasurementStatistics stats;
    const CycleSnapshot before = snapshotWith("1.00V", "500mV", "1.0ms");
    stats.add(before, valuesWith(1.0, 1e-3));
    QVERIFY(!stats.lastAddReset()); // the first refresh: nothing to start again from
    stats.add(before, valuesWith(3.0, 1e-3));

    // The 10 lies above the earlier 1 and 3, so the minimum tells whether they are still counted.
    stats.add(snapshotWith(ch1Scale, ch2Scale, timebase), valuesWith(10.0, 5e-3));
    QCOMPARE(stats.lastAddReset(), reset);
    // The refresh that brings the change is itself counted, so the count is 1 after a restart, not
    // 0.
    QCOMPARE(stats.refreshCount(), reset ? 1 : 3);
    const RunningStatistics &mean = stats.statistics(0, Quantity::Mean);
    QCOMPARE(mean.count(), reset ? 1 : 3);
    QCOMPARE(mean.min(), reset ? 10.0 : 1.0);
    // Both channels start again, whichever text changed.
    QCOMPARE(stats.statistics(1, Quantity::Period).count(), reset ? 1 : 3);

    // The refresh after it is counted on the new basis.
    stats.add(snapshotWith(ch1Scale, ch2Scale, timebase), valuesWith(20.0, 5e-3));
    // The flag speaks of the latest add only, and the changed texts are now the basis.
    QVERIFY(!stats.lastAddReset());
    QCOMPARE(stats.statistics(0, Quantity::Mean).count(), reset ? 2 : 4);
}

void TestMeasurementStatistics::resetByHand()
{
    MeasurementStatistics stats;
    const CycleSnapshot snapshot = snapshotWith("1.00V", "500mV", "1.0ms");
    stats.add(snapshot, valuesWith(1.0, 1e-3));
    stats.add(snapshot, valuesWith(2.0, 1e-3));
    stats.reset();
    QCOMPARE(stats.refreshCount(), 0);
    QVERIFY(stats.statistics(0, Quantity::Mean).isEmpty());
    QVERIFY(stats.statistics(1, Quantity::Period).isEmpty());

    // After a replug the basis is forgotten: the next refresh starts afresh, whatever it says.
    stats.add(snapshotWith("5.00V", "5.00V", "1s"), valuesWith(7.0, 1.0));
    // All three texts differ from the earlier ones, so a basis that outlived reset() would set
    // this flag.
    QVERIFY(!stats.lastAddReset());
    QCOMPARE(stats.refreshCount(), 1);
    QCOMPARE(stats.statistics(0, Quantity::Mean).mean(), 7.0);
}

void TestMeasurementStatistics::upperBounds()
{
    MeasurementStatistics stats;
    const CycleSnapshot snapshot = snapshotWith("1.00V", "500mV", "1.0ms");
    stats.add(snapshot, valuesWith(1.0, 1e-3));
    QVERIFY(!stats.includesUpperBound(1, Quantity::Period));
    // One bound among exact values is enough to mark the quantity, and it marks that channel's
    // quantity alone.
    stats.add(snapshot, valuesWith(1.0, 2e-5, true));
    QVERIFY(stats.includesUpperBound(1, Quantity::Period));
    QVERIFY(!stats.includesUpperBound(0, Quantity::Mean));
    stats.reset();
    QVERIFY(!stats.includesUpperBound(1, Quantity::Period));
}

// No application object is created, as nothing here needs an event loop. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestMeasurementStatistics)
#include "tst_measurementstatistics.moc"
