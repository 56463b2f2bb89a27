// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The trend's memory: ten minutes of every measurement, gaps kept, old entries dropped; and
// the sliding extremes that set its vertical range, against a plain search over the window.

#include "measurewindow/slidingextremes.h"
#include "measurewindow/trendhistory.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <deque>

namespace {
// The history is fed with made-up times in milliseconds, so ten minutes pass without waiting, and
// its entries are read back by channel and quantity. The sliding extremes run side by side with a
// plain deque whose full search is slow but obvious, and both must agree after each step. In both
// cases times are added in ascending order and old data leaves through a separate call, not on
// adding.
std::array<Measure::ChannelMeasurements, 2> measurementsWith(double ch1Frequency,
                                                             bool ch2Measurable)
{
    std::array<Measure::ChannelMeasurements, 2> m{};
    Measure::Measurement &f = m[0].values[std::size_t(Measure::Quantity::Frequency)];
    f.value = ch1Frequency;
    f.unit = Measure::Unit::Hertz;
    Measure::Measurement &mean = m[1].values[std::size_t(Measure::Quantity::Mean)];
    mean.unit = Measure::Unit::Division;
    if (ch2Measurable)
        mean.value = 0.5;
    else
        mean.reason = QStringLiteral("clipped");
    Measure::Measurement &rise = m[0].values[std::size_t(Measure::Quantity::RiseTime)];
    rise.value = 2e-5;
    // The value is set, so a check for its presence alone would accept it; the bound flag is what
    // must keep it out of the trend.
    rise.upperBound = true;
    return m;
}
} // namespace

class TrendHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsValuesUnitsAndGaps()
    {
        TrendHistory history;
        history.append(1000, measurementsWith(1000.0, true));
        history.appendGap(2000);
        history.append(3000, measurementsWith(999.5, false));
        // A gap takes an entry of its own, so it keeps its place in time between the two
        // refreshes.
        QCOMPARE(int(history.entries().size()), 3);

        const TrendHistory::Entry &first = history.entries().front();
        QCOMPARE(first.value(0, Measure::Quantity::Frequency), std::optional<double>(1000.0));
        QCOMPARE(first.unit(0, Measure::Quantity::Frequency), Measure::Unit::Hertz);
        QCOMPARE(first.value(1, Measure::Quantity::Mean), std::optional<double>(0.5));
        QCOMPARE(first.unit(1, Measure::Quantity::Mean), Measure::Unit::Division);
        // Not measurable, and a bound rather than a value: no point.
        QVERIFY(!first.value(1, Measure::Quantity::Frequency));
        QVERIFY(!first.value(0, Measure::Quantity::RiseTime));

        const TrendHistory::Entry &gap = history.entries().at(1);
        QVERIFY(gap.gap);
        for (int q = 0; q < Measure::kQuantityCount; ++q)
            QVERIFY(!gap.value(0, Measure::Quantity(q)) && !gap.value(1, Measure::Quantity(q)));
        // The newest entry is a real refresh and not a gap, yet its clipped quantity has no value
        // while its frequency has one.
        QVERIFY(!history.newest().value(1, Measure::Quantity::Mean));
        QCOMPARE(history.newest().value(0, Measure::Quantity::Frequency),
                 std::optional<double>(999.5));
    }

    void dropsWhatIsOlderThanTenMinutes()
    {
        TrendHistory history;
        // Both ends are included, which makes 701 entries. Appending does not trim them, so the
        // call below finds all the old ones.
        for (qint64 s = 0; s <= 700; ++s)
            history.append(s * 1000, measurementsWith(double(s), true));
        const int dropped = history.dropOld();
        // 700 s newest: entries before 100 s leave, 100 s itself stays.
        QCOMPARE(dropped, 100);
        QCOMPARE(history.entries().front().ms, qint64(100000));
        QCOMPARE(int(history.entries().size()), 601);
        // With no newer entry the limit has not moved, so a second call finds nothing to drop.
        QCOMPARE(history.dropOld(), 0);
    }

    void slidingExtremesMatchTheWindow()
    {
        // The fixed seed gives the same sequence on each run, so a failure can be repeated.
        QRandomGenerator random(1234);
        SlidingExtremes extremes;
        std::deque<std::pair<qint64, double>> window;
        qint64 time = 0;
        for (int i = 0; i < 5000; ++i) {
            // The step is 1 to 3, so times strictly increase and a window of 300 holds a varying
            // number of values.
            time += 1 + random.bounded(3);
            // Runs of rising, falling and repeated values as well as noise.
            const double value = i % 700 < 100   ? double(i % 700)
                                 : i % 700 < 200 ? double(700 - i % 700)
                                 : i % 700 < 250 ? 42.0
                                                 : random.generateDouble() * 200 - 100;
            extremes.push(time, value);
            window.emplace_back(time, value);
            const qint64 cutoff = time - 300;
            extremes.dropBefore(cutoff);
            // A value exactly at the cutoff stays in both. The newest value is always later than
            // the cutoff, so the deque cannot run empty here and the search below has a result to
            // dereference.
            while (window.front().first < cutoff)
                window.pop_front();
            const auto [low, high] =
                std::minmax_element(window.begin(), window.end(), [](const auto &a, const auto &b) {
                    return a.second < b.second;
                });
            QCOMPARE(extremes.min(), low->second);
            QCOMPARE(extremes.max(), high->second);
        }
        // A cutoff just past the newest time must remove that last value too.
        extremes.dropBefore(time + 1);
        QVERIFY(extremes.isEmpty());
    }
};

QTEST_MAIN(TrendHistoryTest)
#include "tst_trendhistory.moc"
