// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The text of a measurement log: its head, each row cell by cell, the lines that mark a unit
// that changes and the link's loss and return, and what the instrument's texts cannot break.

#include "files/csvtext.h"
#include "measurelog/measurementlogformat.h"
#include "spreadsheetcsv.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

namespace {

// The significant digits of a number as a file writes it ("<1.23457e-05" has six).
int significantDigits(const QString &cell)
{
    // The exponent only scales the number, so it goes first: "1.23457e-05" leaves "1.23457".
    QString mantissa = cell.section(QLatin1Char('e'), 0, 0);
    mantissa.remove(QLatin1Char('<')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    // Leading zeros only place the decimal point: "0.00125" has become "000125" and ends as "125",
    // three digits. Trailing zeros stay and count. An empty cell or a plain "0" gives 0.
    while (mantissa.startsWith(QLatin1Char('0')))
        mantissa.remove(0, 1);
    return int(mantissa.size());
}

using Measure::Quantity;

// A fixed offset of one hour keeps the expected texts the same in whatever time zone the test
// runs.
const QDateTime kStart(QDate(2026, 12, 17), QTime(14, 30, 5, 250), QTimeZone(3600));

// A square wave between raw -50 and 50 with a period of `period` samples, or a level.
QByteArray square(int period, int high = 50, int low = -50)
{
    // The literal's length is taken at compile time, so its zero bytes are kept; read as a C
    // string it would end at the first of them.
    QByteArray answer = QByteArrayLiteral("\x58\x02\x00\x00");
    // Each period starts with its high half: with 100, samples 0 to 49 are high and 50 to 99 low,
    // six periods in all. The period must not be 0, and equal high and low values give the level.
    for (int i = 0; i < 600; ++i)
        answer += char(qint8((i % period) < period / 2 ? high : low));
    return answer;
}

// The defaults are all readable. Tests fill in only the leading fields, as in Texts{"500us", "?"},
// so the order of the fields matters to them.
struct Texts
{
    QString timebase = QStringLiteral("500us");
    QString ch1Scale = QStringLiteral("1.00V");
    QString ch2Scale = QStringLiteral("500mV");
    QString ch2Display = QStringLiteral("ON");
};

// CH1 is always on here; only CH2's display text can be varied. The default delay of 2500 ms is
// what the expected time cells are worked out from.
CycleSnapshot snapshot(const Texts &texts, const QByteArray &ch1, const QByteArray &ch2,
                       qint64 msecsAfterStart = 2500)
{
    CycleSnapshot s;
    s.header.scale = texts.timebase;
    s.header.ch1Disp = QStringLiteral("ON");
    s.header.ch2Disp = texts.ch2Display;
    s.header.ch1Scale = texts.ch1Scale;
    s.header.ch2Scale = texts.ch2Scale;
    s.data1 = ch1;
    s.data2 = ch2;
    s.receivedAt = kStart.addMSecs(msecsAfterStart);
    return s;
}

QStringList linesOf(const QString &text)
{
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which shows that the last line was
    // closed. An empty text ends as an empty list.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Whole lines only: the text ends with its last line's LF.
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        lines << QStringLiteral("(no LF at the end)");
    return lines;
}

// True when a spreadsheet that splits the line at commas or at semicolons would start no
// cell with a formula.
bool noFieldStartsAFormula(const QString &line)
{
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
        for (const QString &field : SpreadsheetCsv::splitLine(line, separator)) {
            if (CsvText::startsLikeFormula(field))
                return false;
        }
    }
    return true;
}

// Rows carry one cell per column name, so a name's index is also its cell's index. An unknown name
// gives -1, which is not a valid index for at().
int column(const QString &name)
{
    return MeasurementLogFormat::columnNames().indexOf(name);
}

} // namespace

// The row tests take the whole path: square() and snapshot() make a refresh, measureSnapshot()
// measures it, rowFor() writes it and linesOf() splits the text. A format object remembers the
// units of its last row, so each test makes its own.
class TestMeasurementLogFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row. The default locale belongs to the
    // whole process, so without this the German row would affect the tests after it.
    void init() { QLocale::setDefault(QLocale::c()); }

    void headNamesProgramInstrumentStartAndEveryColumn()
    {
        const MeasurementLogFormat format(kStart);
        const QStringList lines = linesOf(format.head(QStringLiteral("Tormesk,TOS-2102,1,2")));
        QCOMPARE(lines.value(0), QStringLiteral("# Larkvane v0.1 measurement log"));
        QCOMPARE(lines.value(1), QStringLiteral("# instrument: \"Tormesk,TOS-2102,1,2\""));
        QCOMPARE(lines.value(2), QStringLiteral("# started: 2026-12-17T14:30:05.250+01:00"));

        // The header row last, after comment lines only; every column described once, in
        // the header row's order, with its unit.
        const QStringList names = MeasurementLogFormat::columnNames();
        // Three columns for the whole row, then for each channel its state, its vertical unit and
        // one column per quantity.
        QCOMPARE(names.size(), 3 + 2 * (2 + Measure::kQuantityCount));
        QCOMPARE(names.mid(0, 6), QStringList({"local_time", "seconds", "time_unit", "ch1_state",
                                               "ch1_vertical_unit", "ch1_max"}));
        // CH1's block ends after 3 + 2 + kQuantityCount columns, so CH2's begins at this index.
        QCOMPARE(names.value(5 + Measure::kQuantityCount), QStringLiteral("ch2_state"));
        QCOMPARE(lines.last(), names.join(QLatin1Char(',')));
        QStringList described;
        for (const QString &line : lines.mid(0, lines.size() - 1)) {
            QVERIFY2(line.startsWith(QStringLiteral("# ")), qPrintable(line));
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^# ([a-z0-9_]+): ")).match(line);
            // The instrument and start lines match the pattern as well, so a match counts only
            // when it names a column.
            if (match.hasMatch() && names.contains(match.captured(1)))
                described << match.captured(1);
        }
        // Comparing the whole lists catches a description that is missing, doubled or out of
        // order.
        QCOMPARE(described, names);
        // Without a matching line this gives an empty string, so the comparison fails instead of
        // the access.
        const auto lineOf = [&](const QString &name) {
            return lines.filter(QRegularExpression(QStringLiteral("^# %1: ").arg(name))).value(0);
        };
        QCOMPARE(lineOf(QStringLiteral("ch2_peak_to_peak")),
                 QStringLiteral("# ch2_peak_to_peak: Peak-to-peak of CH2, in ch2_vertical_unit"));
        QVERIFY(lineOf(QStringLiteral("ch1_frequency"))
                    .endsWith(QStringLiteral("in Hz (1/sample "
                                             "where time_unit "
                                             "is samples)")));
        QVERIFY(lineOf(QStringLiteral("ch1_rise_time")).contains(QStringLiteral("in time_unit")));
        QVERIFY(lineOf(QStringLiteral("ch2_duty_cycle")).endsWith(QStringLiteral("in %")));
    }

    void rowHoldsEveryMeasurementCellByCell_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QByteArray>("ch1");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("timeUnit");
        QTest::addColumn<QString>("ch1Unit");
        QTest::addColumn<QString>("ch2Unit");
        QTest::addColumn<QString>("ch2State");
        // Independent of how numbers are written: CH1's max and period as numbers.
        QTest::addColumn<double>("ch1Max");
        QTest::addColumn<double>("ch1Period");

        const QString c = QStringLiteral("C");
        // Raw 50 is two divisions, as the expected maximum shows: 2.0 both in volts at 1.00V per
        // division and in plain divisions.
        const QByteArray wave = square(100);
        // 50 samples per division: a period of 100 samples is two divisions.
        QTest::newRow("volts and seconds") << Texts{} << wave << c << "s"
                                           << "V"
                                           << "V"
                                           << "on" << 2.0 << 2 * 500e-6;
        // German writes a decimal comma, which would also cut a number into two cells.
        QTest::newRow("German locale: still points")
            << Texts{} << wave << QStringLiteral("de_DE") << "s"
            << "V"
            << "V"
            << "on" << 2.0 << 2 * 500e-6;
        // The scale is 1 V per division in the other rows, so the maximum keeps its number here
        // and only the unit differs.
        QTest::newRow("CH1 scale unreadable: divisions") << Texts{"500us", "?"} << wave << c << "s"
                                                         << "div"
                                                         << "V"
                                                         << "on" << 2.0 << 2 * 500e-6;
        QTest::newRow("time base unreadable: samples") << Texts{"?"} << wave << c << "samples"
                                                       << "V"
                                                       << "V"
                                                       << "on" << 2.0 << 100.0;
        QTest::newRow("CH2 off") << Texts{"500us", "1.00V", "500mV", "OFF"} << wave << c << "s"
                                 << "V"
                                 << "V"
                                 << "off" << 2.0 << 2 * 500e-6;
        // 127 is the largest value a signed byte can hold. The top is cut off, so there is no
        // maximum, and NaN stands for the empty cell; the edges are still there, so the period
        // remains measurable.
        QTest::newRow("CH1 clipped: no max, a period")
            << Texts{} << square(100, 127, -50) << c << "s"
            << "V"
            << "V"
            << "on" << std::numeric_limits<double>::quiet_NaN() << 2 * 500e-6;
    }

    void rowHoldsEveryMeasurementCellByCell()
    {
        QFETCH(Texts, texts);
        QFETCH(QByteArray, ch1);
        QFETCH(QString, locale);
        QFETCH(QString, timeUnit);
        QFETCH(QString, ch1Unit);
        QFETCH(QString, ch2Unit);
        QFETCH(QString, ch2State);
        QFETCH(double, ch1Max);
        QFETCH(double, ch1Period);
        // This must come before the row is written, or the row would be formatted under the plain
        // C locale set by init().
        QLocale::setDefault(QLocale(locale));

        MeasurementLogFormat format(kStart);
        // CH2 gets another period and height than CH1, so swapped channels cannot go unnoticed.
        const CycleSnapshot s = snapshot(texts, ch1, square(60, 20, -20));
        const auto measurements = Measure::measureSnapshot(s);
        const QStringList lines = linesOf(format.rowFor(s, measurements));
        QCOMPARE(lines.size(), 1); // no comment before the first row
        const QStringList cells = lines.first().split(QLatin1Char(','));
        // A stray comma inside a cell would raise this count.
        QCOMPARE(cells.size(), MeasurementLogFormat::columnNames().size());

        // The start at 5.250 s plus 2.500 s gives 7.750 s, written with the start's own offset.
        QCOMPARE(cells.at(0), QStringLiteral("2026-12-17T14:30:07.750+01:00"));
        QCOMPARE(cells.at(1), QStringLiteral("2.500"));
        QCOMPARE(cells.at(2), timeUnit);
        QCOMPARE(cells.at(column(QStringLiteral("ch1_state"))),
                 QString::fromLatin1(ch1.contains(char(127)) ? "clipped" : "on"));
        QCOMPARE(cells.at(column(QStringLiteral("ch1_vertical_unit"))), ch1Unit);
        QCOMPARE(cells.at(column(QStringLiteral("ch2_state"))), ch2State);
        QCOMPARE(cells.at(column(QStringLiteral("ch2_vertical_unit"))), ch2Unit);
        for (int channel = 0; channel < 2; ++channel) {
            for (int q = 0; q < Measure::kQuantityCount; ++q) {
                const Measure::Measurement &m = measurements[channel].values[q];
                const QString name =
                    QStringLiteral("ch%1_").arg(channel + 1) + Measure::quantityKey(Quantity(q));
                const QString cell = cells.at(column(name));
                QVERIFY2(!cell.contains(QLatin1Char(' ')), qPrintable(name + ": " + cell));
                // The expected text comes from formatForFile(), so this checks the right cell and
                // the "<" mark. Whether the numbers themselves are right is checked below, against
                // ch1Max and ch1Period.
                QCOMPARE(cell, (m.upperBound ? QStringLiteral("<") : QString()) +
                                   Measure::formatForFile(m));
                // A value that could not be measured leaves its cell empty; its reason does not go
                // into the row.
                QCOMPARE(cell.isEmpty(), !m.value.has_value());
                // No more digits than the samples could ever carry.
                QVERIFY2(significantDigits(cell) <= 6, qPrintable(name + ": " + cell));
            }
        }
        // CH2's quantities are the last columns, so everything from its maximum to the end of the
        // row must be empty.
        if (channel2IsOff(ch2State))
            QVERIFY(cells.mid(column(QStringLiteral("ch2_max"))).join(QString()).isEmpty());

        const QString max = cells.at(column(QStringLiteral("ch1_max")));
        // NaN is equal to nothing, itself included, so the marker needs its own test.
        if (std::isnan(ch1Max))
            QVERIFY(max.isEmpty());
        else
            QCOMPARE(max.toDouble(), ch1Max);
        // A period of 100 samples at 50 per division and 500 us per division is 1 ms. The margin
        // is relative because the same check serves 0.001 s and 100 samples.
        QVERIFY(qAbs(cells.at(column(QStringLiteral("ch1_period"))).toDouble() - ch1Period) <=
                1e-9 * ch1Period);
    }

    // An edge faster than one sample interval: its rise time is a bound, written as one.
    void edgeFasterThanASampleIsWrittenAsABound()
    {
        MeasurementLogFormat format(kStart);
        const CycleSnapshot s = snapshot(Texts{}, square(100), square(100));
        const auto measurements = Measure::measureSnapshot(s);
        // This makes sure the measurement really is a bound, without which the "<" below would
        // have no ground.
        QVERIFY(measurements[0][Quantity::RiseTime].upperBound);
        const QStringList cells = linesOf(format.rowFor(s, measurements)).first().split(',');
        const QString rise = cells.at(column(QStringLiteral("ch1_rise_time")));
        QVERIFY2(rise.startsWith(QLatin1Char('<')), qPrintable(rise));
        QVERIFY(rise.mid(1).toDouble() > 0);
    }

    void changedUnitIsAnnouncedBeforeItsFirstRow()
    {
        // One object writes all the rows, since a change is found by comparing with the units of
        // the row before.
        MeasurementLogFormat format(kStart);
        const QByteArray wave = square(100);
        // Returns the announcements, if there are any, followed by the row as the last line.
        const auto rowOf = [&](const Texts &texts) {
            const CycleSnapshot s = snapshot(texts, wave, wave);
            return linesOf(format.rowFor(s, Measure::measureSnapshot(s)));
        };
        // The first row has nothing to differ from, and its units stand in its own unit columns;
        // the second repeats them. Neither brings an announcement.
        QCOMPARE(rowOf(Texts{}).size(), 1);
        QCOMPARE(rowOf(Texts{}).size(), 1);

        QStringList lines = rowOf(Texts{"500us", "?"});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("# from here CH1 vertical values are in div: scale "
                                             "\"?\" does not read as volts per division"));
        // The text has changed but the unit has not, and only a change of unit is announced.
        QCOMPARE(rowOf(Texts{"500us", "?!"}).size(), 1); // still divisions

        // Three units change at once: time to samples, CH1 back to volts and CH2 to divisions.
        // They are announced in that order, and with the row that makes four lines, although CH2's
        // text holds a line break of its own.
        lines = rowOf(Texts{"?", "1.00V", QStringLiteral("x,=1+2\n@y")});
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("# from here time values are in samples "
                                             "(frequencies in 1/sample): time base \"?\" does "
                                             "not read as seconds per division"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("# from here CH1 vertical values are in V: scale \"1.00V\" per "
                                "division"));
        // A scale text from the instrument that looks like a formula stays a text.
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("# from here CH2 vertical values are in "
                                                       "div: scale ")),
                 qPrintable(lines.at(2)));
        QVERIFY2(noFieldStartsAFormula(lines.at(2)), qPrintable(lines.at(2)));
        // The text must be made harmless without being dropped, so that a reader can still see
        // what the instrument sent.
        QVERIFY(lines.at(2).contains(QStringLiteral("1+2")));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("does not read as volts per division")));
        QVERIFY(!lines.at(3).startsWith(QLatin1Char('#')));

        // CH1 was already back in volts, so only the time and CH2 are announced: two comments and
        // the row.
        lines = rowOf(Texts{});
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("# from here time values are in s (frequencies in "
                                             "Hz): time base \"500us\" per division"));
        QCOMPARE(lines.at(1), QStringLiteral("# from here CH2 vertical values are in V: scale "
                                             "\"500mV\" per division"));
    }

    void linkAndEndLines()
    {
        // The offset is -12600 s, which is -03:30, so it covers a negative offset with half an
        // hour. The 7 ms must be padded to "007".
        const QDateTime at(QDate(2026, 12, 17), QTime(14, 31, 0, 7), QTimeZone(-3 * 3600 - 1800));
        QCOMPARE(MeasurementLogFormat::disconnectedLine(at),
                 QStringLiteral("# disconnected at 2026-12-17T14:31:00.007-03:30\n"));
        QCOMPARE(MeasurementLogFormat::reconnectedLine(at, QStringLiteral("Tormesk,TOS-2102,9")),
                 QStringLiteral("# reconnected at 2026-12-17T14:31:00.007-03:30, instrument "
                                "\"Tormesk,TOS-2102,9\"\n"));
        // 14:31 at -03:30 is 18:01 in UTC, and the offset is written as +00:00 rather than as "Z".
        QCOMPARE(MeasurementLogFormat::stoppedLine(at.toUTC(), 12),
                 QStringLiteral("# stopped at 2026-12-17T18:01:00.007+00:00 after 12 rows\n"));
    }

    // Texts from the instrument: each stays inside its one comment line, and no cell a
    // spreadsheet splits off at a comma starts a formula.
    void instrumentTextsCannotBreakOut_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::newRow("plain") << "Tormesk,TOS-2102,1,2";
        QTest::newRow("formula after a comma") << "Tormesk,=HYPERLINK(\"http://x\"),@SUM(1),+1,-1";
        QTest::newRow("formula first") << "=cmd|' /C calc'!A0";
        // U+2028 is a line separator too, though it is neither CR nor LF.
        QTest::newRow("line breaks") << QStringLiteral("a\nb\r\n=c\u2028d");
        QTest::newRow("quotes") << "say \"hi\",\"=1\"";
        // The length is given because the text would otherwise end at the NUL, after "x".
        QTest::newRow("NUL") << QString::fromLatin1("x\0y", 3);
    }

    void instrumentTextsCannotBreakOut()
    {
        QFETCH(QString, identity);
        const QDateTime at = kStart.addSecs(60);
        const QStringList head = linesOf(MeasurementLogFormat(kStart).head(identity));
        const QStringList reconnected =
            linesOf(MeasurementLogFormat::reconnectedLine(at, identity));
        // A line break let through from the identity would make this more than one line.
        QCOMPARE(reconnected.size(), 1);
        // The same number of lines whatever the identity.
        QCOMPARE(head.size(), linesOf(MeasurementLogFormat(kStart).head(QString())).size());
        // The instrument's line is the second of the head; both places that write an identity must
        // pass the same checks.
        for (const QString &line : {head.at(1), reconnected.at(0)}) {
            QVERIFY2(line.startsWith(QStringLiteral("# ")), qPrintable(line));
            QVERIFY2(noFieldStartsAFormula(line), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1Char('\r')), qPrintable(line));
            QVERIFY2(!line.contains(QChar(0)), qPrintable(line));
        }
        QVERIFY(head.at(1).startsWith(QStringLiteral("# instrument: \"")));
        QVERIFY(head.at(1).endsWith(QLatin1Char('"')));
        // Both sides must agree: a name present in the identity survives the quoting, and one that
        // was absent does not appear.
        QVERIFY(head.at(1).contains(QStringLiteral("TOS-2102")) ==
                identity.contains(QStringLiteral("TOS-2102")));
    }

private:
    // Compares with the word as the log writes it, not with the "OFF" of the snapshot's header.
    static bool channel2IsOff(const QString &state) { return state == QStringLiteral("off"); }
};

// QLocale and QTimeZone work without an application object, so none is created.
QTEST_APPLESS_MAIN(TestMeasurementLogFormat)
#include "tst_measurementlogformat.moc"
