// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The CSV text of one refresh: what the instrument's texts cannot break, and the time stamp.

#include "files/waveformcsv.h"

#include <QTest>
#include <QTimeZone>

namespace {

CycleSnapshot flatCycle()
{
    CycleSnapshot cycle;
    cycle.header.scale = QStringLiteral("500us");
    cycle.header.ch1Disp = QStringLiteral("ON");
    cycle.header.ch1Scale = QStringLiteral("1.00V");
    cycle.data1 = QByteArray(604, '\0');
    cycle.data2 = QByteArray(604, '\0');
    return cycle;
}

const QDateTime kSavedAt(QDate(2026, 12, 17), QTime(14, 30, 5), QTimeZone(3600));

// The comment lines of a CSV text, and the lines after them.
std::pair<QStringList, QStringList> split(const QByteArray &csv)
{
    QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'));
    lines.removeLast();
    QStringList comments;
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char('#')))
        comments << lines.takeFirst();
    return {comments, lines};
}

} // namespace

class TestWaveformCsv : public QObject
{
    Q_OBJECT

private slots:
    void instrumentTextsStayInsideTheirCommentLine_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("runStatus");
        QTest::addColumn<QString>("identityLine");
        QTest::addColumn<QString>("runStatusLine");

        QTest::newRow("plain") << "Tormesk,TOS-2102,1,2"
                               << "TRIG'D"
                               << "# instrument: \"Tormesk,TOS-2102,1,2\""
                               << "# run status: \"TRIG'D\"";
        QTest::newRow("empty") << ""
                               << ""
                               << "# instrument: \"\""
                               << "# run status: \"\"";
        QTest::newRow("quotes doubled") << "say \"hi\""
                                        << "\""
                                        << "# instrument: \"say \"\"hi\"\"\""
                                        << "# run status: \"\"\"\"";
        QTest::newRow("line breaks and NUL replaced")
            << QStringLiteral("a\nb\r\nc") << QString::fromLatin1("x\0y", 3)
            << QStringLiteral("# instrument: \"a\ufffdb\ufffd\ufffdc\"")
            << QStringLiteral("# run status: \"x\ufffdy\"");
        QTest::newRow("non-ASCII kept")
            << QStringLiteral("\u00b5-scope") << QStringLiteral("\u00c4")
            << QStringLiteral("# instrument: \"\u00b5-scope\"")
            << QStringLiteral("# run status: \"\u00c4\"");
    }

    void instrumentTextsStayInsideTheirCommentLine()
    {
        QFETCH(QString, identity);
        QFETCH(QString, runStatus);
        QFETCH(QString, identityLine);
        QFETCH(QString, runStatusLine);

        CycleSnapshot cycle = flatCycle();
        cycle.header.runStatus = runStatus;
        const auto [comments, rest] = split(waveformCsv(cycle, identity, kSavedAt));
        QCOMPARE(comments.value(1), identityLine);
        QCOMPARE(comments.value(3), runStatusLine);
        // Still the header row and 600 rows after the comments: nothing broke out of them.
        QCOMPARE(rest.size(), 601);
        QVERIFY(rest.first().startsWith(QStringLiteral("index,")));
    }

    void savedTimeIsIso8601WithItsOffset()
    {
        const auto [comments, rest] = split(waveformCsv(flatCycle(), QString(), kSavedAt));
        QCOMPARE(comments.value(2), QStringLiteral("# saved: 2026-12-17T14:30:05+01:00"));
        QCOMPARE(rest.value(301), QStringLiteral("300,0,0,0,0,0,0,0,"));
    }

    // The head names the instrument's reported rate as such, and beside it the rows' own
    // spacing, which is what the time_s column steps by.
    void headNamesTheReportedRateAndTheRowsSpacing_data()
    {
        QTest::addColumn<QString>("timebase");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<double>("stepSeconds");
        QTest::newRow("200 us per division") << "200us"
                                             << "2.50MSa/s"
                                             << "4 us" << 4e-6;
        QTest::newRow("500 us per division") << "500us"
                                             << "1.00MSa/s"
                                             << "10 us" << 1e-5;
        QTest::newRow("1 s per division") << "1s"
                                          << "250Sa/s"
                                          << "20 ms" << 0.02;
        QTest::newRow("5 ns per division") << "5ns"
                                           << "1.00GSa/s"
                                           << "100 ps" << 1e-10;
        QTest::newRow("100 ms per division") << "100ms"
                                             << "2.5kSa/s"
                                             << "2 ms" << 0.002;
        QTest::newRow("25 us per division") << "25us"
                                            << "25MSa/s"
                                            << "500 ns" << 5e-7;
    }

    void headNamesTheReportedRateAndTheRowsSpacing()
    {
        QFETCH(QString, timebase);
        QFETCH(QString, rate);
        QFETCH(QString, interval);
        QFETCH(double, stepSeconds);
        CycleSnapshot cycle = flatCycle();
        cycle.header.scale = timebase;
        cycle.header.rate = rate;
        const auto [comments, rest] = split(waveformCsv(cycle, QString(), kSavedAt));
        QVERIFY2(comments.contains(QStringLiteral("# instrument sample rate: \"%1\" as the "
                                                  "instrument reports it")
                                       .arg(rate)),
                 qPrintable(comments.join(QLatin1Char('\n'))));
        QVERIFY2(comments.contains(QStringLiteral("# sample interval: %1, the time between two "
                                                  "rows (time base / 50)")
                                       .arg(interval)),
                 qPrintable(comments.join(QLatin1Char('\n'))));
        // Rows 1 and 2 (after the header row) are one interval apart in time_s.
        const double first = rest.value(1).section(QLatin1Char(','), 2, 2).toDouble();
        const double second = rest.value(2).section(QLatin1Char(','), 2, 2).toDouble();
        QVERIFY2(qAbs((second - first) - stepSeconds) <= stepSeconds * 1e-6,
                 qPrintable(QStringLiteral("rows %1 s apart").arg(second - first)));
    }

    void unreadableTimeBaseGivesNoInterval()
    {
        CycleSnapshot cycle = flatCycle();
        cycle.header.scale = QStringLiteral("fast");
        const auto [comments, rest] = split(waveformCsv(cycle, QString(), kSavedAt));
        QVERIFY2(comments.contains(QStringLiteral("# sample interval: unknown, the time base "
                                                  "\"fast\" does not read as a time")),
                 qPrintable(comments.join(QLatin1Char('\n'))));
    }

    void answersOfAnotherSizeLeaveTheSampleCellsEmpty()
    {
        CycleSnapshot cycle = flatCycle();
        cycle.data2.chop(1);
        const auto [comments, rest] = split(waveformCsv(cycle, QString(), kSavedAt));
        QCOMPARE(rest.size(), 601);
        QCOMPARE(rest.value(1), QStringLiteral("0,-6,-0.003,,,,,,"));
    }

    // A printout's caption says what the CSV's head says of the picture, in the same words:
    // the instrument, the time, the time base and each channel's display, scale and coupling.
    void captionRepeatsTheHeadsWords()
    {
        CycleSnapshot cycle = flatCycle();
        cycle.header.ch2Disp = QStringLiteral("OFF");
        cycle.header.ch2Scale = QStringLiteral("200mV");
        cycle.header.ch2Coupling = QStringLiteral("AC");
        const QString identity = QStringLiteral("Tormesk,TS-2,0001,1.2");
        const QString caption = waveformCaption(cycle, identity, kSavedAt);
        QCOMPARE(caption, QStringLiteral("instrument: \"Tormesk,TS-2,0001,1.2\"; "
                                         "2026-12-17T14:30:05+01:00; "
                                         "time base: \"500us\" per division; "
                                         "CH1: display \"ON\", scale \"1.00V\" per division, "
                                         "coupling \"\"; "
                                         "CH2: display \"OFF\", scale \"200mV\" per division, "
                                         "coupling \"AC\""));
        // Each part is a line of the head, but for the column note of a channel that is off.
        const auto [comments, rest] = split(waveformCsv(cycle, identity, kSavedAt));
        for (const QString &part : caption.split(QStringLiteral("; ")).mid(2, 2))
            QVERIFY2(comments.contains(QStringLiteral("# ") + part), qPrintable(part));
        QVERIFY(comments.value(1) ==
                QStringLiteral("# ") + caption.section(QStringLiteral("; "), 0, 0));
    }
};

QTEST_APPLESS_MAIN(TestWaveformCsv)
#include "tst_waveformcsv.moc"
