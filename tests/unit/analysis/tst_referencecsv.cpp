// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A waveform CSV read back as a reference: the export's own output gives back the channel's
// volts, scale, time base and time; every damaged head or row refuses the file with a reason.

#include "analysis/referencecsv.h"
#include "analysis/trace.h"
#include "files/waveformcsv.h"
#include "instrument/instrumentfacts.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace Analysis;

namespace {

CycleSnapshot snapshot()
{
    CycleSnapshot s;
    s.header.scale = QStringLiteral("200us");
    s.header.ch1Disp = QStringLiteral("ON");
    s.header.ch2Disp = QStringLiteral("ON");
    s.header.ch1Scale = QStringLiteral("1.0V");
    s.header.ch2Scale = QStringLiteral("20.0mV");
    s.data1 = QByteArray(Instrument::kWaveformAnswerSize, '\0');
    s.data2 = s.data1;
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
        s.data1[Instrument::kAnswerPrefixSize + i] = char((i * 7) % 201 - 100);
        s.data2[Instrument::kAnswerPrefixSize + i] = char(90 - (i * 3) % 181);
    }
    return s;
}

const QDateTime kSaved(QDate(2026, 3, 4), QTime(14, 3, 7), QTimeZone(3600));

QByteArray exported()
{
    const CycleSnapshot s = snapshot();
    return waveformCsv(s, QStringLiteral("OWON,HDS272S,1,V1"), kSaved);
}

// The export with its line `line` (counted from the header row, which is 0) changed.
QByteArray withRow(int line, const std::function<QString(QString)> &change)
{
    QStringList lines = QString::fromUtf8(exported()).split(QLatin1Char('\n'));
    int header = 0;
    while (lines.at(header).startsWith(QLatin1Char('#')))
        ++header;
    lines[header + line] = change(lines.at(header + line));
    return lines.join(QLatin1Char('\n')).toUtf8();
}

QString withField(const QString &row, int field, const QString &value)
{
    QStringList fields = row.split(QLatin1Char(','));
    fields[field] = value;
    return fields.join(QLatin1Char(','));
}

} // namespace

class ReferenceCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("past");
        QTest::addColumn<bool>("crlf");
        QTest::newRow("CH1") << 1 << false << false;
        QTest::newRow("CH2") << 2 << false << false;
        QTest::newRow("CH1 of a refresh from before") << 1 << true << false;
        QTest::newRow("CH2 with CRLF line ends") << 2 << false << true;
    }
    void roundTrip()
    {
        QFETCH(int, channel);
        QFETCH(bool, past);
        QFETCH(bool, crlf);
        const CycleSnapshot s = snapshot();
        const QDateTime refreshAt = kSaved.addSecs(-95).addMSecs(125);
        QByteArray csv =
            waveformCsv(s, QStringLiteral("id"), kSaved, {}, past ? refreshAt : QDateTime());
        if (crlf)
            csv.replace("\n", "\r\n");
        QString why;
        const std::optional<ReferenceTrace> ref =
            ReferenceCsv::read(csv, channel, QStringLiteral("B"), &why);
        QVERIFY2(ref, qPrintable(why));
        const Trace trace = channel == 1
                                ? channelTrace(s.data1, s.header.ch1Disp, s.header.ch1Scale)
                                : channelTrace(s.data2, s.header.ch2Disp, s.header.ch2Scale);
        QCOMPARE(ref->name, QStringLiteral("B"));
        QCOMPARE(ref->channel, channel);
        QCOMPARE(ref->voltsPerDivision, trace.perDivision);
        QVERIFY2(std::fabs(ref->sampleInterval - 4e-6) < 1e-15,
                 qPrintable(QString::number(ref->sampleInterval, 'g', 17)));
        QVERIFY2(std::fabs(ref->firstSampleTime + 300 * 4e-6) < 1e-12,
                 qPrintable(QString::number(ref->firstSampleTime, 'g', 17)));
        QCOMPARE(ref->takenAt, past ? refreshAt : kSaved);
        QCOMPARE(ref->volts.size(), trace.values.size());
        for (std::size_t i = 0; i < trace.values.size(); ++i)
            QVERIFY2(std::fabs(ref->volts[i] - trace.values[i]) < 1e-9,
                     qPrintable(QStringLiteral("sample %1: %2 V, expected %3 V")
                                    .arg(i)
                                    .arg(ref->volts[i])
                                    .arg(trace.values[i])));
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("reason");
        const QByteArray good = exported();
        QTest::newRow("empty") << QByteArray() << 1 << "not a waveform export";
        QTest::newRow("another program's CSV")
            << QByteArray("index,time_s,ch1_V\n0,0,1\n1,1,1\n") << 1 << "not a waveform export";
        QTest::newRow("no scale line")
            << QByteArray(good).replace("# CH1: display", "# CHx: display") << 1
            << "no scale of CH1";
        QTest::newRow("scale that does not read")
            << QByteArray(good).replace("scale \"1.0V\"", "scale \"1.0Q\"") << 1
            << "does not read as volts";
        QTest::newRow("no time") << QByteArray(good).replace("# saved: ", "# kept: ") << 1
                                 << "no time";
        QTest::newRow("other columns")
            << QByteArray(good).replace("index,time_div,time_s", "index,time_s,time_div") << 1
            << "no header row";
        QTest::newRow("no rows") << good.left(good.indexOf("\n0,") + 1) << 1 << "fewer than two";
        QTest::newRow("index out of step")
            << withRow(5, [](const QString &r) { return withField(r, 0, QStringLiteral("7")); })
            << 1 << "row 4: index";
        QTest::newRow("index a word")
            << withRow(1, [](const QString &r) { return withField(r, 0, QStringLiteral("zero")); })
            << 1 << "row 0: index";
        QTest::newRow("time a word")
            << withRow(3, [](const QString &r) { return withField(r, 2, QStringLiteral("=1+1")); })
            << 1 << "row 2: time_s";
        QTest::newRow("time out of step")
            << withRow(10, [](const QString &r) { return withField(r, 2, QStringLiteral("0.5")); })
            << 1 << "evenly spaced";
        QTest::newRow("time falling")
            << QByteArray(good).replace(",-0.0012,", ",0.0012,") << 1 << "does not rise";
        QTest::newRow("volts empty")
            << withRow(7, [](const QString &r) { return withField(r, 5, QString()); }) << 1
            << "row 6: ch1_V";
        QTest::newRow("volts nan")
            << withRow(7, [](const QString &r) { return withField(r, 8, QStringLiteral("nan")); })
            << 2 << "row 6: ch2_V";
        QTest::newRow("volts inf")
            << withRow(8, [](const QString &r) { return withField(r, 5, QStringLiteral("inf")); })
            << 1 << "row 7: ch1_V";
        QTest::newRow("volts huge")
            << withRow(8, [](const QString &r) { return withField(r, 5, QStringLiteral("1e300")); })
            << 1 << "row 7: ch1_V";
        QTest::newRow("a row cut short")
            << withRow(9, [](const QString &r) { return r.left(r.lastIndexOf(QLatin1Char(','))); })
            << 1 << "row 8: 8 fields";
        QTest::newRow("a blank row inside")
            << withRow(9, [](const QString &) { return QString(); }) << 1 << "row 8: 1 fields";
        QTest::newRow("channel 3") << good << 3 << "no channel 3";
        QByteArray many = good;
        const QByteArray last = good.mid(good.lastIndexOf('\n', good.size() - 2) + 1);
        for (int i = 600; i <= ReferenceCsv::kMaxRows; ++i)
            many += QByteArray::number(i) + last.mid(last.indexOf(','));
        QTest::newRow("too many rows") << many << 1 << "more than 100000 rows";
        QTest::newRow("too large")
            << good + QByteArray(ReferenceCsv::kMaxFileSize, '#') << 1 << "larger than";
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, channel);
        QFETCH(QString, reason);
        QVERIFY2(csv != exported() || (channel != 1 && channel != 2), "the case changed nothing");
        QString why;
        QVERIFY2(!ReferenceCsv::read(csv, channel, QStringLiteral("A"), &why),
                 "a damaged file was read");
        QVERIFY2(!why.isEmpty() && why.contains(reason),
                 qPrintable(QStringLiteral("said \"%1\", not \"%2\"").arg(why, reason)));
    }
};

QTEST_MAIN(ReferenceCsvTest)
#include "tst_referencecsv.moc"
