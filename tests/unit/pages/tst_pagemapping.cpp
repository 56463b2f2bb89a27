// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The pages' mapping of reported values by value: list items by what they mean, slider steps
// within their range.

#include "pages/pagemapping.h"

#include <QTest>

#include <climits>

using PageMapping::Quantity;

// Two table-driven tests, one for list items and one for sliders. Qt Test calls each slot ending
// in _data first and then runs the slot of the same name once per row. An optional result cannot
// be written directly in these int columns, so a number outside the valid results stands for
// "nothing found".
class TestPageMapping : public QObject
{
    Q_OBJECT

private slots:
    void listsAreMatchedByValue_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<int>("quantity"); // -1: a word
        QTest::addColumn<int>("index");    // -1: no item
        // The items mix prefixes and digits, and none of the reported voltages below is spelled
        // like its item, so comparing texts would fail each matching row.
        const QStringList volts = {"10.0mV", "0.5V", "2V", "5.00V"};
        const int v = int(Quantity::VoltsPerDivision);
        const int s = int(Quantity::SecondsPerDivision);
        QTest::newRow("500mV is 0.5V") << volts << "500mV" << v << 1;
        QTest::newRow("2.00V is 2V") << volts << "2.00V" << v << 2;
        QTest::newRow("0.01V is 10.0mV") << volts << "0.01V" << v << 0;
        QTest::newRow("5000mV is 5.00V") << volts << "5000mV" << v << 3;
        QTest::newRow("3V: none") << volts << "3V" << v << -1;
        // The list does contain "2V", so comparing the number alone would wrongly match.
        QTest::newRow("seconds are not volts") << volts << "2s" << v << -1;
        QTest::newRow("1.0ms is 1000us") << QStringList{"500us", "1000us"} << "1.0ms" << s << 1;
        QTest::newRow("word, any case") << QStringList{"DC", "AC", "GND"} << " gnd " << -1 << 2;
        QTest::newRow("word: none") << QStringList{"DC", "AC"} << "GND" << -1 << -1;
        QTest::newRow("word: empty") << QStringList{"DC", "AC"} << "" << -1 << -1;
    }

    void listsAreMatchedByValue()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, reported);
        QFETCH(int, quantity);
        QFETCH(int, index);
        // A negative quantity selects the comparison by word; otherwise the number is cast back to
        // the enum it was made from.
        const std::optional<int> found =
            quantity < 0 ? PageMapping::indexOfWord(items, reported)
                         : PageMapping::indexOfQuantity(items, reported, Quantity(quantity));
        QCOMPARE(found.value_or(-1), index);
    }

    void slidersTakeTheNearestStepWithinTheirRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("position"); // INT_MIN: cannot hold
        QTest::addColumn<bool>("rounded");
        QTest::newRow("on a step") << 1.2 << 1200 << false;
        // At 1000 steps per unit this is 1234.4, which goes down to 1234; the next row is 1234.6
        // and goes up to 1235. Both report that the value was rounded.
        QTest::newRow("between steps, nearer below") << 1.2344 << 1234 << true;
        QTest::newRow("between steps, nearer above") << 1.2346 << 1235 << true;
        QTest::newRow("negative zero") << -0.0 << 0 << false;
        QTest::newRow("top") << 10.0 << 10000 << false;
        // This would be step 10001, one past the end: the value is refused and not moved to the
        // top step.
        QTest::newRow("beyond the top") << 10.001 << INT_MIN << false;
        QTest::newRow("bottom") << -10.0 << -10000 << false;
        QTest::newRow("infinite") << qInf() << INT_MIN << false;
        QTest::newRow("not a number") << qQNaN() << INT_MIN << false;
    }

    void slidersTakeTheNearestStepWithinTheirRange()
    {
        QFETCH(double, value);
        QFETCH(int, position);
        QFETCH(bool, rounded);
        // Positions from -10000 to 10000 at 1000 steps per unit cover values from -10 to 10, both
        // ends included.
        const auto found = PageMapping::sliderPosition(value, 1000, -10000, 10000);
        QCOMPARE(found.has_value(), position != INT_MIN);
        // Rows without a position end at the check above, so their "rounded" column is a filler
        // that is not compared.
        if (found) {
            QCOMPARE(found->position, position);
            QCOMPARE(found->rounded, rounded);
        }
    }
};

QTEST_MAIN(TestPageMapping)
#include "tst_pagemapping.moc"
