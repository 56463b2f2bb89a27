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
};

QTEST_MAIN(CursorReadoutTest)
#include "tst_cursorreadout.moc"
