// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The trend's value axis: it holds the values, never narrower than the least span of the
// quantity, cut at round steps, and no two of its labels read alike.

#include "measure/trendaxis.h"

#include <QSet>
#include <QTest>

using Measure::Quantity;

Q_DECLARE_METATYPE(Quantity)

class TestTrendAxis : public QObject
{
    Q_OBJECT

private slots:
    void axisHoldsTheValuesWithDistinctLabels_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("leastSpan");

        // 1 kHz with +-0.04 Hz of jitter, shown in kHz: the labels once read
        // "1.001 / 1.001 / 1.001 / 1 / 0.9999".
        QTest::newRow("frequency, tiny jitter")
            << Quantity::Frequency << 0.99996 << 1.00004 << 0.01;
        // +-4 Hz about 1 kHz: the least span is 10 Hz, so the noise fills no more than 80 %.
        QTest::newRow("frequency, 4 Hz of noise") << Quantity::Frequency << 996.0 << 1004.0 << 10.0;
        QTest::newRow("frequency, steady") << Quantity::Frequency << 1000.0 << 1000.0 << 10.0;
        QTest::newRow("frequency, a step 1 to 2 kHz") << Quantity::Frequency << 1.0 << 2.0 << 0.0;
        QTest::newRow("period in us") << Quantity::Period << 999.4 << 999.6 << 9.995;
        QTest::newRow("rise time") << Quantity::RiseTime << 20.0 << 20.0 << 0.8;
        QTest::newRow("peak-to-peak, steady") << Quantity::PeakToPeak << 2.16 << 2.16 << 0.0864;
        QTest::newRow("mean about zero, mV") << Quantity::Mean << -1.2 << 1.0 << 0.0;
        QTest::newRow("negative base") << Quantity::Base << -1.081 << -1.079 << 0.04324;
        QTest::newRow("exactly zero") << Quantity::Mean << 0.0 << 0.0 << 1e-12;
        QTest::newRow("duty cycle") << Quantity::DutyCycle << 49.9 << 50.1 << 2.0;
        QTest::newRow("overshoot at zero") << Quantity::Overshoot << 0.0 << 0.0 << 2.0;
        QTest::newRow("large values") << Quantity::Max << 123456.0 << 123789.0 << 0.0;
    }

    void axisHoldsTheValuesWithDistinctLabels()
    {
        QFETCH(Quantity, quantity);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, leastSpan);
        const TrendAxis::Range range = TrendAxis::rangeFor(quantity, lowest, highest, 6);
        const QString shown = QStringLiteral("%1 to %2 in %3 labels, %4 decimals")
                                  .arg(range.low, 0, 'g', 12)
                                  .arg(range.high, 0, 'g', 12)
                                  .arg(range.ticks)
                                  .arg(range.decimals);
        QVERIFY2(range.low <= lowest && range.high >= highest, qPrintable(shown));
        QVERIFY2(range.high - range.low >= leastSpan * (1 - 1e-9), qPrintable(shown));
        QVERIFY2(range.ticks >= 2 && range.ticks <= 6, qPrintable(shown));
        // Every label differs from the others.
        QSet<QString> labels;
        QStringList all;
        const double step = (range.high - range.low) / (range.ticks - 1);
        for (int i = 0; i < range.ticks; ++i) {
            const QString text = TrendAxis::label(range.low + i * step, range.decimals);
            all << text;
            labels.insert(text);
        }
        QVERIFY2(labels.size() == range.ticks, qPrintable(all.join(QStringLiteral(" / "))));
        // And each says its value to within half its last digit.
        for (int i = 0; i < range.ticks; ++i) {
            const double value = range.low + i * step;
            QVERIFY2(std::abs(all.at(i).toDouble() - value) <=
                         0.5 * std::pow(10.0, -range.decimals) + 1e-12,
                     qPrintable(all.join(QStringLiteral(" / "))));
        }
    }

    void noMinusZero()
    {
        QCOMPARE(TrendAxis::label(-1e-17, 2), QStringLiteral("0.00"));
        QCOMPARE(TrendAxis::label(-0.5, 1), QStringLiteral("-0.5"));
    }
};

QTEST_APPLESS_MAIN(TestTrendAxis)
#include "tst_trendaxis.moc"
