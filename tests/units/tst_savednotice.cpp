// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The status bar's word after a save, and the pages' mapping of reported values by value.

#include "files/savednotice.h"
#include "pages/pagemapping.h"

#include <QTest>

using PageMapping::Quantity;

class TestSavedNoticeAndMapping : public QObject
{
    Q_OBJECT

private slots:
    void savedNoticeKeepsTheFileNameAndShortensTheMiddle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("notice");
        QTest::newRow("short: whole")
            << "/home/ann/Pictures/a.png" << 60 << "Saved /home/ann/Pictures/a.png";
        QTest::newRow("exactly the limit") << "/home/ann/b.png" << 15 << "Saved /home/ann/b.png";
        QTest::newRow("folder shortened")
            << "/home/ann/Pictures/screens/larkvane/larkvane-20261217-143005.png" << 40
            << "Saved /home...ane/larkvane-20261217-143005.png";
        QTest::newRow("name alone too long")
            << "/tmp/a-very-long-file-name-of-the-screen.png" << 20 << "Saved .../a-very-...en.png";
    }

    void savedNoticeKeepsTheFileNameAndShortensTheMiddle()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, notice);
        const QString text = savedNotice(path, max);
        QCOMPARE(text, notice);
        QVERIFY(text.size() <= 6 + max);
    }

    void listsAreMatchedByValue_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<int>("quantity"); // -1: a word
        QTest::addColumn<int>("index");    // -1: no item
        const QStringList volts = {"10.0mV", "0.5V", "2V", "5.00V"};
        const int v = int(Quantity::VoltsPerDivision);
        const int s = int(Quantity::SecondsPerDivision);
        QTest::newRow("500mV is 0.5V") << volts << "500mV" << v << 1;
        QTest::newRow("2.00V is 2V") << volts << "2.00V" << v << 2;
        QTest::newRow("0.01V is 10.0mV") << volts << "0.01V" << v << 0;
        QTest::newRow("5000mV is 5.00V") << volts << "5000mV" << v << 3;
        QTest::newRow("3V: none") << volts << "3V" << v << -1;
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
        QTest::newRow("between steps, nearer below") << 1.2344 << 1234 << true;
        QTest::newRow("between steps, nearer above") << 1.2346 << 1235 << true;
        QTest::newRow("negative zero") << -0.0 << 0 << false;
        QTest::newRow("top") << 10.0 << 10000 << false;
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
        const auto found = PageMapping::sliderPosition(value, 1000, -10000, 10000);
        QCOMPARE(found.has_value(), position != INT_MIN);
        if (found) {
            QCOMPARE(found->position, position);
            QCOMPARE(found->rounded, rounded);
        }
    }
};

QTEST_MAIN(TestSavedNoticeAndMapping)
#include "tst_savednotice.moc"
