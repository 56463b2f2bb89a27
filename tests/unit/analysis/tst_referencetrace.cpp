// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A reference drawn on the live screen: where each column's point lies at the same, another
// scale and another time base, which points fall off the screen, and its label.

#include "analysis/referencetrace.h"
#include "instrument/instrumentfacts.h"

#include <QTest>

#include <cmath>

using namespace Analysis;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sine of `amplitude` raw units, with a bit of phase so no sample is special.
QByteArray sineAnswer(double amplitude, double periods)
{
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i)
        answer[Instrument::kAnswerPrefixSize + i] =
            char(std::lround(amplitude * std::sin(2 * kPi * periods * i / 600 + 0.3)));
    return answer;
}

int rawAt(const QByteArray &answer, int i)
{
    return qint8(answer.at(Instrument::kAnswerPrefixSize + i));
}

CycleSnapshot snapshot(double amplitude, const QString &scale = QStringLiteral("1.0V"),
                       const QString &timebase = QStringLiteral("500us"))
{
    CycleSnapshot s;
    s.header.scale = timebase;
    s.header.ch1Disp = QStringLiteral("ON");
    s.header.ch2Disp = QStringLiteral("ON");
    s.header.ch1Scale = scale;
    s.header.ch2Scale = QStringLiteral("500mV");
    s.data1 = sineAnswer(amplitude, 3.1);
    s.data2 = sineAnswer(amplitude / 2, 1.7);
    s.receivedAt = QDateTime(QDate(2026, 3, 4), QTime(14, 3, 7));
    return s;
}

ReferenceTrace reference(const CycleSnapshot &s, int channel = 1)
{
    QString why;
    const std::optional<ReferenceTrace> made =
        referenceFromSnapshot(s, channel, QStringLiteral("A"), &why);
    if (!made)
        qFatal("no reference: %s", qPrintable(why));
    return *made;
}

// Where the screen image draws raw value v at sample column i (picturegeometry's numbers
// written out: 25 + 1.51 * (i + 4), 360 - 3 v).
QPointF pictureAt(int column, double rawUnits)
{
    return {25 + 1.51 * (column + 4), 360 - 3 * rawUnits};
}

QString where(int column, const std::optional<QPointF> &got, const QPointF &expected)
{
    return QStringLiteral("column %1: at (%2, %3), expected (%4, %5)")
        .arg(column)
        .arg(got ? got->x() : qQNaN())
        .arg(got ? got->y() : qQNaN())
        .arg(expected.x())
        .arg(expected.y());
}

} // namespace

class ReferenceTraceTest : public QObject
{
    Q_OBJECT

private slots:
    // At the scale and time base it was taken at, every point is where the screen image drew
    // its sample.
    void sameScaleGivesTheSamePositions_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("scale");
        QTest::newRow("CH1 at 1 V") << 1 << "1.0V";
        QTest::newRow("CH1 at 20 mV") << 1 << "20.0mV";
        QTest::newRow("CH2 at 500 mV") << 2 << "500mV";
    }
    void sameScaleGivesTheSamePositions()
    {
        QFETCH(int, channel);
        QFETCH(QString, scale);
        const CycleSnapshot s = snapshot(90, scale);
        const ReferenceTrace ref = reference(s, channel);
        const double volts = *readVoltsPerDivisionForTest(channel == 1 ? scale : s.header.ch2Scale);
        const ReferencePlot plot = plotReference(ref, 500e-6, volts);
        QVERIFY2(!plot.clipped, "clipped within the screen");
        QCOMPARE(int(plot.points.size()), Instrument::kSamplesPerTrace);
        const QByteArray &answer = channel == 1 ? s.data1 : s.data2;
        for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
            const QPointF expected = pictureAt(i, rawAt(answer, i));
            const std::optional<QPointF> &got = plot.points[std::size_t(i)];
            QVERIFY2(got && std::fabs(got->x() - expected.x()) < 1e-9 &&
                         std::fabs(got->y() - expected.y()) < 1e-9,
                     qPrintable(where(i, got, expected)));
        }
    }

    // At n times the volts per division the trace is 1/n as high about the centre line.
    void largerScaleDrawsItLower_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("double") << 2.0;
        QTest::newRow("five times") << 5.0;
        QTest::newRow("half") << 0.5;
    }
    void largerScaleDrawsItLower()
    {
        QFETCH(double, factor);
        const CycleSnapshot s = snapshot(40);
        const ReferencePlot plot = plotReference(reference(s), 500e-6, 1.0 * factor);
        QVERIFY2(!plot.clipped, "clipped within the screen");
        for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
            const QPointF expected = pictureAt(i, rawAt(s.data1, i) / factor);
            const std::optional<QPointF> &got = plot.points[std::size_t(i)];
            QVERIFY2(got && std::fabs(got->y() - expected.y()) < 1e-9,
                     qPrintable(where(i, got, expected)));
        }
    }

    // Another time base: each column's time is looked up in the reference, linear between
    // two of its samples; columns beyond its record have no point.
    void otherTimeBaseResamples_data()
    {
        QTest::addColumn<double>("liveSecondsPerDivision");
        QTest::newRow("twice as long") << 1e-3;
        QTest::newRow("half as long") << 250e-6;
        QTest::newRow("a fifth") << 100e-6;
        QTest::newRow("three times") << 1.5e-3;
    }
    void otherTimeBaseResamples()
    {
        QFETCH(double, liveSecondsPerDivision);
        const CycleSnapshot s = snapshot(60);
        const ReferencePlot plot = plotReference(reference(s), liveSecondsPerDivision, 1.0);
        // The reference's sample position of each live column: 300 + (i - 300) * ratio.
        const double ratio = liveSecondsPerDivision / 500e-6;
        int present = 0;
        for (int i = 0; i < Instrument::kSamplesPerTrace; ++i) {
            const double position = 300 + (i - 300) * ratio;
            const std::optional<QPointF> &got = plot.points[std::size_t(i)];
            if (position < -1e-9 || position > 599 + 1e-9) {
                QVERIFY2(!got, qPrintable(QStringLiteral("column %1 lies outside the record "
                                                         "(its position %2) but has a point")
                                              .arg(i)
                                              .arg(position)));
                continue;
            }
            ++present;
            const int below = std::min(int(std::floor(position + 1e-9)), 598);
            const double fraction = position - below;
            const double raw =
                rawAt(s.data1, below) * (1 - fraction) + rawAt(s.data1, below + 1) * fraction;
            const QPointF expected = pictureAt(i, raw);
            QVERIFY2(got && std::fabs(got->y() - expected.y()) < 1e-6 &&
                         std::fabs(got->x() - expected.x()) < 1e-9,
                     qPrintable(where(i, got, expected)));
        }
        // A longer time base leaves columns empty; a shorter one fills them all.
        QCOMPARE(present == Instrument::kSamplesPerTrace, ratio <= 1);
    }

    // A point beyond four divisions above or below the centre is left out, and said to be.
    void pointsOffTheScreenAreClipped_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("liveVoltsPerDivision");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("within") << 90.0 << 1.0 << false;
        QTest::newRow("exactly four divisions") << 100.0 << 1.0 << false;
        QTest::newRow("twice as high") << 90.0 << 0.5 << true;
        QTest::newRow("beyond at its own scale") << 120.0 << 1.0 << true;
        QTest::newRow("brought back") << 120.0 << 2.0 << false;
    }
    void pointsOffTheScreenAreClipped()
    {
        QFETCH(double, amplitude);
        QFETCH(double, liveVoltsPerDivision);
        QFETCH(bool, clipped);
        CycleSnapshot s = snapshot(0);
        // A square wave between +amplitude and -amplitude units.
        for (int i = 0; i < Instrument::kSamplesPerTrace; ++i)
            s.data1[Instrument::kAnswerPrefixSize + i] =
                char(std::lround((i / 50) % 2 ? -amplitude : amplitude));
        const ReferencePlot plot = plotReference(reference(s), 500e-6, liveVoltsPerDivision);
        QCOMPARE(plot.clipped, clipped);
        int missing = 0;
        for (const auto &point : plot.points)
            missing += !point.has_value();
        QVERIFY2((missing > 0) == clipped,
                 qPrintable(QStringLiteral("%1 columns without a point").arg(missing)));
        for (const auto &point : plot.points) {
            if (point)
                QVERIFY2(
                    point->y() >= 60 - 1e-6 && point->y() <= 660 + 1e-6,
                    qPrintable(QStringLiteral("a point at y %1, off the screen").arg(point->y())));
        }
    }

    void label_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("timebase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CH1") << 1 << "1.0V"
                             << "500us"
                             << "REF A: CH1 1.00V 500us 14:03:07";
        QTest::newRow("CH2") << 2 << ""
                             << "2.5ms"
                             << "REF A: CH2 500mV 2.5ms 14:03:07";
        QTest::newRow("small") << 1 << "20.0mV"
                               << "5.0ns"
                               << "REF A: CH1 20.0mV 5ns 14:03:07";
        QTest::newRow("large") << 1 << "10V"
                               << "100s"
                               << "REF A: CH1 10.0V 100s 14:03:07";
    }
    void label()
    {
        QFETCH(int, channel);
        QFETCH(QString, scale);
        QFETCH(QString, timebase);
        QFETCH(QString, expected);
        QCOMPARE(referenceLabel(reference(snapshot(10, scale, timebase), channel)), expected);
    }

    // A channel without a trace makes no reference, and says why.
    void noTraceNoReference_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("timebase");
        QTest::addColumn<QString>("reason");
        QTest::newRow("off") << "OFF"
                             << "1.0V"
                             << "500us"
                             << "channel off";
        QTest::newRow("scale") << "ON"
                               << "1.0Q"
                               << "500us"
                               << "does not read as volts";
        QTest::newRow("time base") << "ON"
                                   << "1.0V"
                                   << "fast"
                                   << "does not read as a time";
    }
    void noTraceNoReference()
    {
        QFETCH(QString, display);
        QFETCH(QString, scale);
        QFETCH(QString, timebase);
        QFETCH(QString, reason);
        CycleSnapshot s = snapshot(10, scale, timebase);
        s.header.ch1Disp = display;
        QString why;
        QVERIFY2(!referenceFromSnapshot(s, 1, QStringLiteral("A"), &why), "made a reference");
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

private:
    static std::optional<double> readVoltsPerDivisionForTest(const QString &text)
    {
        // The header's steps, read by hand: the unit under test uses the program's reader.
        if (text.endsWith(QLatin1String("mV")))
            return text.chopped(2).toDouble() / 1000;
        return text.chopped(1).toDouble();
    }
};

QTEST_MAIN(ReferenceTraceTest)
#include "tst_referencetrace.moc"
