// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Auto-ranging: what a waveform answer shows (clipped at either rail, its height) and the step
// that shows a sine of known amplitude near 5 divisions peak to peak without going over.

#include "instrument/scalesteps.h"
#include "response/autorange.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A 604-byte answer: four prefix bytes, then 600 samples from `sample(i)`.
QByteArray answerOf(const std::function<int(int)> &sample)
{
    QByteArray answer(4, '\x7f'); // a prefix that would read as a rail, were it read
    for (int i = 0; i < 600; ++i)
        answer.append(char(qint8(sample(i))));
    return answer;
}

int sineUnits(int i, double amplitude, double offset)
{
    const double v = offset + amplitude * std::sin(2 * 3.14159265358979 * 3.3 * i / 600);
    return int(std::clamp(std::lround(v), -128L, 127L));
}

} // namespace

class TestAutoRange : public QObject
{
    Q_OBJECT

private slots:
    void look_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("clipped");
        QTest::addColumn<double>("divisions");
        QTest::addColumn<int>("unclipped"); // how many samples may be fitted
        QTest::addRow("100 units peak, centred")
            << answerOf([](int i) { return sineUnits(i, 100, 0); }) << false << 8.0 << 600;
        QTest::addRow("flat at 0") << answerOf([](int) { return 0; }) << false << 0.0 << 600;
        QTest::addRow("20 units peak")
            << answerOf([](int i) { return sineUnits(i, 10, 3); }) << false << 0.8 << 600;
        // Up to the last value short of either rail.
        QTest::addRow("-127 to 126")
            << answerOf([](int i) { return i % 2 ? 126 : -127; }) << false << 253.0 / 25 << 600;
        QTest::addRow("at the top rail")
            << answerOf([](int i) { return i == 17 || i == 400 ? 127 : 50; }) << true << 77.0 / 25
            << 598;
        QTest::addRow("at the bottom rail")
            << answerOf([](int i) { return i < 30 ? -128 : -100; }) << true << 28.0 / 25 << 570;
        QTest::addRow("a sine cut at both rails")
            << answerOf([](int i) { return sineUnits(i, 200, 0); }) << true << 255.0 / 25 << -1;
        QTest::addRow("short answer") << QByteArray(603, '\0') << false << 0.0 << 0;
        QTest::addRow("empty answer") << QByteArray() << false << 0.0 << 0;
    }
    void look()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, clipped);
        QFETCH(double, divisions);
        QFETCH(int, unclipped);
        const AutoRange::Look seen = AutoRange::look(answer);
        QCOMPARE(seen.clipped, clipped);
        QVERIFY2(std::abs(seen.peakToPeakDivisions - divisions) < 1e-12,
                 qPrintable(QStringLiteral("%1 divisions, want %2")
                                .arg(seen.peakToPeakDivisions)
                                .arg(divisions)));
        const int usable = int(std::count(seen.unclipped.begin(), seen.unclipped.end(), true));
        if (unclipped >= 0)
            QCOMPARE(usable, unclipped);
        // Each flag says whether its own sample is at a rail.
        if (!seen.unclipped.empty()) {
            QCOMPARE(int(seen.unclipped.size()), 600);
            for (int i = 0; i < 600; ++i) {
                const int sample = qint8(answer.at(4 + i));
                QVERIFY2(seen.unclipped[std::size_t(i)] == (sample > -128 && sample < 127),
                         qPrintable(QStringLiteral("sample %1 = %2").arg(i).arg(sample)));
            }
        }
    }

    void stepFor_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("amplitude"); // volts peak
        QTest::addColumn<QString>("step");
        // 2 A / step <= 5 divisions, the finest such step.
        QTest::addRow("1 V") << 1 << 1.0 << QStringLiteral("500mV"); // 4 div
        QTest::addRow("0.5 V: 5 div exactly") << 1 << 0.5 << QStringLiteral("200mV");
        QTest::addRow("0.51 V") << 1 << 0.51 << QStringLiteral("500mV");    // 2.04 div
        QTest::addRow("2 V on CH2") << 2 << 2.0 << QStringLiteral("1.00V"); // 4 div
        QTest::addRow("2 V on CH1") << 1 << 2.0 << QStringLiteral("1.0V");
        QTest::addRow("10 mV") << 1 << 0.01 << QStringLiteral("10.0mV"); // 2 div
        QTest::addRow("1 mV: the finest") << 2 << 0.001 << QStringLiteral("10.0mV");
        QTest::addRow("0 V: the finest") << 1 << 0.0 << QStringLiteral("10.0mV");
        QTest::addRow("25 V") << 2 << 25.0 << QStringLiteral("10.0V"); // 5 div
        QTest::addRow("40 V: the largest") << 2 << 40.0 << QStringLiteral("10.0V");
        QTest::addRow("NaN: the largest")
            << 1 << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("10V");
        QTest::addRow("negative as its size") << 1 << -1.0 << QStringLiteral("500mV");
    }
    void stepFor()
    {
        QFETCH(int, channel);
        QFETCH(double, amplitude);
        QFETCH(QString, step);
        const QStringList &steps = ScaleSteps::voltsPerDivision(channel);
        const int index = AutoRange::stepFor(amplitude, steps);
        QVERIFY2(index >= 0 && index < steps.size(), qPrintable(QString::number(index)));
        QCOMPARE(steps.at(index), step);
    }

    void noSteps() { QCOMPARE(AutoRange::stepFor(1, {}), -1); }
};

QTEST_APPLESS_MAIN(TestAutoRange)
#include "tst_autorange.moc"
