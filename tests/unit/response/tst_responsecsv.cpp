// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A sweep as CSV: the head names the instrument (guarded), the date with its offset, the
// settings and each column's unit; a skipped point keeps its frequency and note only; numbers
// are in the C form whatever the locale, and every row reads back as the numbers written.

#include "files/csvtext.h"
#include "response/responsecsv.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <cmath>

namespace {

ResponsePoint measuredPoint(double f, double in, double out, double gain, double phase,
                            double quality, int flags = 0)
{
    ResponsePoint p;
    p.frequencyHz = f;
    p.inputAmplitude = in;
    p.outputAmplitude = out;
    p.gainDb = gain;
    p.phaseDegrees = phase;
    p.fitQuality = quality;
    p.flags = flags;
    return p;
}

QList<ResponsePoint> somePoints()
{
    ResponsePoint skipped;
    skipped.frequencyHz = 1e6;
    skipped.flags = int(ResponsePoint::Flag::Skipped);
    skipped.inputAmplitude = 0.5; // what a skipped point holds is not written
    return {
        measuredPoint(10, 0.998, 0.9975, -0.004352738572, -0.46, 0.0021),
        measuredPoint(12.58925412, 1.0012345678, 0.70703, -3.0208766, -45.123456, 0.00312),
        measuredPoint(1000.5, 1.0, 0.0123, -38.20134684, -181.25, 0.0712,
                      int(ResponsePoint::Flag::PoorFit) | int(ResponsePoint::Flag::OutputSmall)),
        skipped,
    };
}

ResponseCsv::Head someHead()
{
    ResponseCsv::Head head;
    head.identity = QStringLiteral("TORMESK,HS-2C,SN0042,V1.2");
    head.startedAt = QDateTime(QDate(2026, 12, 17), QTime(14, 30, 5), QTimeZone(3600));
    head.settings.startHz = 10;
    head.settings.stopHz = 1e6;
    head.settings.pointsPerDecade = 20;
    head.settings.amplitudeVolts = 0.5;
    head.settings.inputChannel = 2;
    head.settings.outputChannel = 1;
    head.settings.settlingRefreshes = 3;
    head.settings.autoRange = false;
    return head;
}

QStringList lines(const QByteArray &csv)
{
    return QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList headOf(const QByteArray &csv)
{
    QStringList head;
    for (const QString &line : lines(csv)) {
        if (line.startsWith(QLatin1Char('#')))
            head << line;
    }
    return head;
}

QStringList rowsOf(const QByteArray &csv)
{
    QStringList rows;
    for (const QString &line : lines(csv)) {
        if (!line.startsWith(QLatin1Char('#')))
            rows << line;
    }
    return rows;
}

} // namespace

class TestResponseCsv : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void head_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("program") << QStringLiteral("# Larkvane frequency response");
        QTest::addRow("instrument")
            << QStringLiteral("# instrument: \"TORMESK,HS-2C,SN0042,V1.2\"");
        QTest::addRow("date") << QStringLiteral("# started: 2026-12-17T14:30:05+01:00");
        QTest::addRow("sweep") << QStringLiteral(
            "# sweep: 10 Hz to 1000000 Hz, 20 points per decade");
        QTest::addRow("amplitude") << QStringLiteral("# generator amplitude: 0.5 V");
        QTest::addRow("channels") << QStringLiteral(
            "# input: CH2 (the generator's output); output: CH1 (the circuit's output)");
        QTest::addRow("settling") << QStringLiteral("# settling: 3 refreshes");
        QTest::addRow("auto-ranging") << QStringLiteral("# auto-ranging: off");
        QTest::addRow("gain unit") << QStringLiteral("# gain_db: 20 log10(output / input), in dB");
    }
    void head()
    {
        QFETCH(QString, line);
        const QStringList head = headOf(ResponseCsv::write(someHead(), somePoints()));
        QVERIFY2(
            head.contains(line),
            qPrintable(
                QStringLiteral("no line \"%1\" in\n%2").arg(line, head.join(QLatin1Char('\n')))));
    }

    void everyColumnHasItsUnit()
    {
        const QStringList head = headOf(ResponseCsv::write(someHead(), somePoints()));
        const QStringList columns = {
            QStringLiteral("frequency_hz"),  QStringLiteral("input_v_peak"),
            QStringLiteral("output_v_peak"), QStringLiteral("gain_db"),
            QStringLiteral("phase_deg"),     QStringLiteral("fit_quality"),
            QStringLiteral("note")};
        for (const QString &column : columns) {
            const bool named = std::any_of(head.begin(), head.end(), [&](const QString &line) {
                return line.startsWith(QStringLiteral("# ") + column) ||
                       line.contains(QStringLiteral(", ") + column + QLatin1Char(':'));
            });
            QVERIFY2(named, qPrintable(QStringLiteral("no head line says what %1 is").arg(column)));
        }
        QCOMPARE(rowsOf(ResponseCsv::write(someHead(), somePoints())).first(),
                 columns.join(QLatin1Char(',')));
    }

    void automaticSettlingAndAutoRanging()
    {
        ResponseCsv::Head h = someHead();
        h.settings.settlingRefreshes = SweepPlan::kAutomaticSettling;
        h.settings.autoRange = true;
        const QStringList head = headOf(ResponseCsv::write(h, {}));
        QVERIFY2(head.contains(QStringLiteral("# settling: automatic (until refreshes agree, as "
                                              "many averaged as the noise asks)")),
                 qPrintable(head.join(QLatin1Char('\n'))));
        QVERIFY2(head.contains(QStringLiteral("# auto-ranging: on")),
                 qPrintable(head.join(QLatin1Char('\n'))));
        QCOMPARE(rowsOf(ResponseCsv::write(h, {})).size(), 1); // the heading row only
    }

    void incomplete()
    {
        ResponseCsv::Head h = someHead();
        QVERIFY2(!QString::fromUtf8(ResponseCsv::write(h, somePoints()))
                      .contains(QStringLiteral("incomplete")),
                 "a complete sweep says it is incomplete");
        h.incomplete = QStringLiteral("cancelled");
        const QStringList head = headOf(ResponseCsv::write(h, somePoints()));
        QVERIFY2(head.contains(QStringLiteral("# incomplete: \"cancelled\"")),
                 qPrintable(head.join(QLatin1Char('\n'))));
    }

    // An instrument that answers "*IDN?" with formulas: the comment line starts with "#", and
    // wherever a spreadsheet would split it the piece is marked as text.
    void identityGuarded()
    {
        ResponseCsv::Head h = someHead();
        h.identity = QStringLiteral("=1+1,=2+2;@SUM(A1)");
        const QStringList head = headOf(ResponseCsv::write(h, {}));
        const QString line = head.value(1);
        QCOMPARE(line, QStringLiteral("# instrument: \"=1+1,'=2+2;'@SUM(A1)\""));
        for (const QString &piece : line.split(QRegularExpression(QStringLiteral("[,;]"))))
            QVERIFY2(!CsvText::startsLikeFormula(piece),
                     qPrintable(QStringLiteral("\"%1\" of \"%2\"").arg(piece, line)));
    }

    // A note with a semicolon is quoted: readers split at either.
    void rows()
    {
        const QStringList rows = rowsOf(ResponseCsv::write(someHead(), somePoints()));
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(1), QStringLiteral("10,0.998,0.9975,-0.004352738572,-0.46,0.0021,"));
        QCOMPARE(rows.at(3), QStringLiteral("1000.5,1,0.0123,-38.20134684,-181.25,0.0712,"
                                            "\"poor fit; output small\""));
        QCOMPARE(rows.at(4), QStringLiteral("1000000,,,,,,skipped: too few samples per period"));
    }

    // A note from the point itself goes out as a field, guarded as outside text would be.
    void noteAsAField()
    {
        ResponsePoint p = measuredPoint(100, 1, 1, 0, 0, 0.001);
        p.note = QStringLiteral("-checked, by hand");
        const QStringList rows = rowsOf(ResponseCsv::write(someHead(), {p}));
        QCOMPARE(rows.at(1), QStringLiteral("100,1,1,0,0,0.001,\"'-checked, by hand\""));
    }

    // A comma for the decimal point and dots for thousands change nothing.
    void sameInAnyLocale()
    {
        const QByteArray c = ResponseCsv::write(someHead(), somePoints());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QByteArray german = ResponseCsv::write(someHead(), somePoints());
        QCOMPARE(german, c);
        QVERIFY2(!rowsOf(german).at(2).contains(QStringLiteral("12,589")),
                 qPrintable(rowsOf(german).at(2)));
    }

    // Every cell of a measured row reads back, in the C form, as the number it came from to ten
    // digits.
    void readsBackAsNumbers()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QList<ResponsePoint> points = somePoints();
        const QStringList rows = rowsOf(ResponseCsv::write(someHead(), points));
        for (qsizetype i = 0; i < points.size(); ++i) {
            const ResponsePoint &p = points.at(i);
            const QStringList cells = rows.at(i + 1).split(QLatin1Char(','));
            QVERIFY2(cells.size() >= 7, qPrintable(rows.at(i + 1)));
            const double want[] = {p.frequencyHz, p.inputAmplitude, p.outputAmplitude,
                                   p.gainDb,      p.phaseDegrees,   p.fitQuality};
            for (int c = 0; c < 6; ++c) {
                if (p.skipped() && c > 0) {
                    QVERIFY2(
                        cells.at(c).isEmpty(),
                        qPrintable(
                            QStringLiteral("skipped row's cell %1: %2").arg(c).arg(cells.at(c))));
                    continue;
                }
                bool ok = false;
                const double read = QLocale::c().toDouble(cells.at(c), &ok);
                QVERIFY2(ok && std::abs(read - want[c]) <= 1e-9 * std::abs(want[c]),
                         qPrintable(QStringLiteral("row %1 cell %2: \"%3\", want %4")
                                        .arg(i)
                                        .arg(c)
                                        .arg(cells.at(c))
                                        .arg(want[c], 0, 'g', 17)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestResponseCsv)
#include "tst_responsecsv.moc"
