// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What the cursors read for known places and texts, as the window shows it.

#include "measure/cursorreadout.h"

#include <QTest>

class CursorReadoutTest : public QObject
{
    Q_OBJECT

private:
    static QString shown(const Measure::Measurement &m)
    {
        const QString text = Measure::formatForDisplay(m, QLocale::c());
        return m.value ? text : text + QStringLiteral(" (") + m.reason + QLatin1Char(')');
    }

private slots:
    void readout_data()
    {
        QTest::addColumn<double>("t1");
        QTest::addColumn<double>("t2");
        QTest::addColumn<double>("v1");
        QTest::addColumn<double>("v2");
        QTest::addColumn<QString>("timebase");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QStringList>("expected"); // t1 t2 dt 1/dt V1 V2 dV

        const QString dash = Measure::noValueText();
        QTest::newRow("calibrator period at 500us, its levels at 1.00V")
            << -1.0 << 1.0 << 0.0 << 2.0 << "500us"
            << "1.00V" << QStringList{"-500.0 us", "500.0 us", "1.000 ms", "1.000 kHz",
                                      "0.000 V",   "2.000 V",  "2.000 V"};
        QTest::newRow("reversed cursors: signed deltas, positive 1/dt")
            << 2.5 << 0.5 << 3.0 << -1.0 << "1.0ms"
            << "500mV" << QStringList{"2.500 ms", "500.0 us",  "-2.000 ms", "500.0 Hz",
                                      "1.500 V",  "-500.0 mV", "-2.000 V"};
        QTest::newRow("one sample apart at 5.0ns")
            << 0.0 << 0.02 << 0.04 << 0.0 << "5.0ns"
            << "10.0mV" << QStringList{"0.000 s",  "100.0 ps", "100.0 ps", "10.00 GHz",
                                       "400.0 uV", "0.000 V",  "-400.0 uV"};
        QTest::newRow("texts that do not read: divisions")
            << -2.0 << 3.0 << 1.5 << -0.5 << "?"
            << "" << QStringList{"-2.000 div", "3.000 div",
                                 "5.000 div",  dash + " (time base not readable: '?')",
                                 "1.500 div",  "-0.5000 div",
                                 "-2.000 div"};
        QTest::newRow("time cursors on one place")
            << 1.0 << 1.0 << 0.0 << 0.0 << "500us"
            << "1.00V" << QStringList{"500.0 us", "500.0 us",
                                      "0.000 s",  dash + " (time cursors at the same place)",
                                      "0.000 V",  "0.000 V",
                                      "0.000 V"};
    }
    void readout()
    {
        QFETCH(double, t1);
        QFETCH(double, t2);
        QFETCH(double, v1);
        QFETCH(double, v2);
        QFETCH(QString, timebase);
        QFETCH(QString, scale);
        QFETCH(QStringList, expected);
        const CursorReadout r = readCursors({true, t1, t2, true, v1, v2}, timebase, scale);
        const QStringList got{shown(r.t1), shown(r.t2), shown(r.deltaT), shown(r.inverseDeltaT),
                              shown(r.v1), shown(r.v2), shown(r.deltaV)};
        QCOMPARE(got, expected);
    }

    void cursorsOffReadNothing()
    {
        const CursorReadout r = readCursors({false, -1, 1, false, 1, -1}, "500us", "1.00V");
        for (const Measure::Measurement *m :
             {&r.t1, &r.t2, &r.deltaT, &r.inverseDeltaT, &r.v1, &r.v2, &r.deltaV})
            QVERIFY(!m->value);
        QCOMPARE(r.deltaT.reason, QStringLiteral("time cursors off"));
        QCOMPARE(r.deltaV.reason, QStringLiteral("level cursors off"));
    }

    // Each trace at a time cursor: the sample the cursor lies on (300 + 50 per division), at
    // the channel's scale (a unit is a 25th of a division). Sample i holds i % 128 - 64, so
    // that neighbours differ and the sample read shows.
    void tracesAtTheTimeCursors_data()
    {
        QTest::addColumn<double>("divisions");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("centre: sample 300 holds -20") << 0.0 << "1.00V"
                                                      << "-800.0 mV";
        QTest::newRow("one division right: 350 holds 30") << 1.0 << "1.00V"
                                                          << "1.200 V";
        QTest::newRow("a sample left at 500 mV/div: 299 holds -21") << -0.02 << "500mV"
                                                                    << "-420.0 mV";
        QTest::newRow("between samples: the nearer, 325 holds 5") << 0.509 << "1.00V"
                                                                  << "200.0 mV";
        QTest::newRow("left edge: sample 0 holds -64") << -6.0 << "1.00V"
                                                       << "-2.560 V";
        QTest::newRow("right edge: the last, 599 holds 23") << 6.0 << "10V"
                                                            << "9.200 V";
        QTest::newRow("scale not readable: divisions") << 1.0 << "?"
                                                       << "1.200 div";
    }
    void tracesAtTheTimeCursors()
    {
        QFETCH(double, divisions);
        QFETCH(QString, scale);
        QFETCH(QString, expected);
        QByteArray answer(4, '\0');
        for (int i = 0; i < 600; ++i)
            answer.append(char(i % 128 - 64));
        const CursorTrace trace =
            channelCursorTrace(QStringLiteral("CH1"), answer, QStringLiteral("ON"), scale);
        QCOMPARE(trace.values.size(), std::size_t(600));
        QCOMPARE(shown(traceAtCursor(trace, true, divisions)), expected);
    }

    void tracesWithoutValuesSayWhy_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("timeOn");
        QTest::addColumn<QString>("reason");
        QTest::newRow("channel off") << "OFF" << 604 << true << "channel off";
        QTest::newRow("short answer") << "ON" << 603 << true << "no waveform";
        QTest::newRow("time cursors off") << "ON" << 604 << false << "time cursors off";
    }
    void tracesWithoutValuesSayWhy()
    {
        QFETCH(QString, display);
        QFETCH(int, size);
        QFETCH(bool, timeOn);
        QFETCH(QString, reason);
        const CursorTrace trace =
            channelCursorTrace(QStringLiteral("CH2"), QByteArray(size, '\x10'), display, "1.00V");
        const Measure::Measurement m = traceAtCursor(trace, timeOn, 0.0);
        QVERIFY2(!m.value, qPrintable(QStringLiteral("a value: %1").arg(m.value.value_or(0))));
        QCOMPARE(m.reason, reason);
    }
};

QTEST_MAIN(CursorReadoutTest)
#include "tst_cursorreadout.moc"
