// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The scale steps: item for item the lists of the form (read from mainwindow.ui, so a step
// added to one and not the other fails here), in 1-2-5 order, each read as its value, and a
// value found again as its step.

#include "instrument/scalesteps.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

// The items of a combo box of the form, in order.
QStringList formItems(const QString &comboName)
{
    QFile file(QStringLiteral(LARKVANE_MAINWINDOW_UI));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList items;
    int depth = 0; // widgets open inside the combo box, the combo box itself counted
    bool inItem = false;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1StringView("widget")) {
                if (depth > 0)
                    ++depth;
                else if (xml.attributes().value(QLatin1StringView("name")) == comboName)
                    depth = 1;
            } else if (depth == 1 && name == QLatin1StringView("item")) {
                inItem = true;
            } else if (inItem && name == QLatin1StringView("property")) {
                inText =
                    xml.attributes().value(QLatin1StringView("name")) == QLatin1StringView("text");
            } else if (inText && name == QLatin1StringView("string")) {
                items << xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1StringView("widget") && depth > 0) {
                if (--depth == 0)
                    break;
            } else if (name == QLatin1StringView("item")) {
                inItem = false;
            } else if (name == QLatin1StringView("property")) {
                inText = false;
            }
        }
    }
    return items;
}

QString joined(const QStringList &list)
{
    return list.join(QStringLiteral(", "));
}

} // namespace

class TestScaleSteps : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheForm_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("count");
        QTest::addRow("time base")
            << QStringLiteral("cbHorScale") << ScaleSteps::secondsPerDivision() << 35;
        QTest::addRow("CH1") << QStringLiteral("cbCh1Scale") << ScaleSteps::voltsPerDivision(1)
                             << 10;
        QTest::addRow("CH2") << QStringLiteral("cbCh2Scale") << ScaleSteps::voltsPerDivision(2)
                             << 10;
    }
    void sameAsTheForm()
    {
        QFETCH(QString, combo);
        QFETCH(QStringList, steps);
        QFETCH(int, count);
        const QStringList items = formItems(combo);
        QVERIFY2(!items.isEmpty(),
                 qPrintable(QStringLiteral("no items of %1 in %2")
                                .arg(combo, QStringLiteral(LARKVANE_MAINWINDOW_UI))));
        QVERIFY2(
            steps == items,
            qPrintable(QStringLiteral("steps %1\nform  %2").arg(joined(steps), joined(items))));
        QCOMPARE(steps.size(), count);
    }

    // Every step reads, and each is 2, 2.5 or 2 times the one before: 1-2-5.
    void oneTwoFive_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addRow("time base") << ScaleSteps::secondsPerDivision() << true << 5e-9 << 1000.0;
        QTest::addRow("CH1") << ScaleSteps::voltsPerDivision(1) << false << 0.01 << 10.0;
        QTest::addRow("CH2") << ScaleSteps::voltsPerDivision(2) << false << 0.01 << 10.0;
    }
    void oneTwoFive()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, seconds);
        QFETCH(double, first);
        QFETCH(double, last);
        const auto value = [&](int i) {
            return seconds ? ScaleSteps::secondsOf(steps.at(i)) : ScaleSteps::voltsOf(steps.at(i));
        };
        QVERIFY2(std::abs(value(0) / first - 1) < 1e-12,
                 qPrintable(QStringLiteral("first %1 = %2").arg(steps.first()).arg(value(0))));
        QVERIFY2(std::abs(value(int(steps.size()) - 1) / last - 1) < 1e-12,
                 qPrintable(QStringLiteral("last %1").arg(steps.last())));
        for (int i = 1; i < steps.size(); ++i) {
            const double ratio = value(i) / value(i - 1);
            const double mantissa =
                value(i) / std::pow(10, std::floor(std::log10(value(i)) + 1e-9));
            const double wanted = std::abs(mantissa - 5) < 1e-6 ? 2.5 : 2;
            QVERIFY2(std::abs(ratio - wanted) < 1e-9,
                     qPrintable(QStringLiteral("%1 after %2: ratio %3, want %4")
                                    .arg(steps.at(i), steps.at(i - 1))
                                    .arg(ratio)
                                    .arg(wanted)));
        }
    }

    void values_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<double>("value");
        QTest::addRow("5.0ns") << QStringLiteral("5.0ns") << true << 5e-9;
        QTest::addRow("500us") << QStringLiteral("500us") << true << 500e-6;
        QTest::addRow("1.0ms") << QStringLiteral("1.0ms") << true << 1e-3;
        QTest::addRow("1000s") << QStringLiteral("1000s") << true << 1000.0;
        QTest::addRow("10.0mV") << QStringLiteral("10.0mV") << false << 0.01;
        QTest::addRow("1.0V") << QStringLiteral("1.0V") << false << 1.0;
        QTest::addRow("1.00V") << QStringLiteral("1.00V") << false << 1.0;
        QTest::addRow("10V") << QStringLiteral("10V") << false << 10.0;
        QTest::addRow("no unit") << QStringLiteral("500") << true << 0.0;
        QTest::addRow("nonsense") << QStringLiteral("fast") << false << 0.0;
    }
    void values()
    {
        QFETCH(QString, item);
        QFETCH(bool, seconds);
        QFETCH(double, value);
        const double read = seconds ? ScaleSteps::secondsOf(item) : ScaleSteps::voltsOf(item);
        QVERIFY2(std::abs(read - value) <= 1e-12 * value,
                 qPrintable(QStringLiteral("%1 read %2, want %3").arg(item).arg(read).arg(value)));
    }

    // Every step found again from its value, also from one a few ulps off; values between
    // steps and values that are no scale find none.
    void indexOfEveryStep()
    {
        const QStringList &time = ScaleSteps::secondsPerDivision();
        for (int i = 0; i < time.size(); ++i) {
            const double value = ScaleSteps::secondsOf(time.at(i));
            QCOMPARE(ScaleSteps::indexOfSeconds(value), std::optional<int>(i));
            QCOMPARE(ScaleSteps::indexOfSeconds(value * (1 + 4e-16)), std::optional<int>(i));
        }
        for (int channel : {1, 2}) {
            const QStringList &volts = ScaleSteps::voltsPerDivision(channel);
            for (int i = 0; i < volts.size(); ++i) {
                const double value = ScaleSteps::voltsOf(volts.at(i));
                QCOMPARE(ScaleSteps::indexOfVolts(channel, value), std::optional<int>(i));
            }
        }
    }

    void indexOfNoStep_data()
    {
        QTest::addColumn<int>("channel"); // 0: the time base
        QTest::addColumn<double>("value");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("300us") << 0 << 300e-6;
        QTest::addRow("500us off by 1e-5") << 0 << 500e-6 * (1 + 1e-5);
        QTest::addRow("2000s") << 0 << 2000.0;
        QTest::addRow("1ns") << 0 << 1e-9;
        QTest::addRow("zero seconds") << 0 << 0.0;
        QTest::addRow("negative seconds") << 0 << -1e-3;
        QTest::addRow("NaN seconds") << 0 << nan;
        QTest::addRow("CH1 3V") << 1 << 3.0;
        QTest::addRow("CH2 20V") << 2 << 20.0;
        QTest::addRow("CH1 5mV") << 1 << 0.005;
        QTest::addRow("CH3 1V") << 3 << 1.0;
        QTest::addRow("CH1 NaN") << 1 << nan;
    }
    void indexOfNoStep()
    {
        QFETCH(int, channel);
        QFETCH(double, value);
        const std::optional<int> index = channel == 0 ? ScaleSteps::indexOfSeconds(value)
                                                      : ScaleSteps::indexOfVolts(channel, value);
        QVERIFY2(!index, qPrintable(QStringLiteral("found step %1").arg(index.value_or(-1))));
    }

    void noThirdChannel()
    {
        QVERIFY2(ScaleSteps::voltsPerDivision(3).isEmpty(), "CH3 has steps");
        QVERIFY2(ScaleSteps::voltsPerDivision(0).isEmpty(), "CH0 has steps");
    }
};

QTEST_APPLESS_MAIN(TestScaleSteps)
#include "tst_scalesteps.moc"
