// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The spectra of a refresh kept over refreshes (SpectrumSession), the table's texts and the
// CSV of the shown spectra: what is analysed, when the averages start again, what the table
// and the file say, and what an unreadable time base or an outside text does.

#include "analysis/spectrumcsv.h"
#include "analysis/spectrumsession.h"
#include "analysis/spectrumtablemodel.h"
#include "files/csvtext.h"
#include "instrument/instrumentfacts.h"

#include <QTest>

#include <cmath>

using namespace Analysis;

namespace {

constexpr double kPi = 3.14159265358979323846;

QByteArray sineAnswer(double amplitude, double periods)
{
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int i = 0; i < Instrument::kSamplesPerTrace; ++i)
        answer[Instrument::kAnswerPrefixSize + i] =
            char(std::lround(amplitude * std::sin(2 * kPi * periods * i / 600 + 0.3)));
    return answer;
}

CycleSnapshot snapshot(const QString &timebase = QStringLiteral("100us"))
{
    CycleSnapshot s;
    s.header.scale = timebase;
    s.header.ch1Disp = QStringLiteral("ON");
    s.header.ch2Disp = QStringLiteral("ON");
    s.header.ch1Scale = QStringLiteral("1.00V");
    s.header.ch2Scale = QStringLiteral("1.00V");
    s.data1 = sineAnswer(80, 10.3);
    s.data2 = sineAnswer(40, 50.7);
    s.identity = QStringLiteral("Tormesk,TOS-2102,SN1,V1");
    return s;
}

SpectrumChoices choices(std::array<bool, 3> shown, MathOperation math = MathOperation::Off,
                        int averaging = 1)
{
    SpectrumChoices c;
    c.shown = shown;
    c.math = math;
    c.averaging = averaging;
    return c;
}

} // namespace

class SpectrumSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void analysesOnlyTheShownTraces()
    {
        SpectrumSession session;
        session.setChoices(choices({true, false, true}, MathOperation::Sum));
        QVERIFY(session.update(snapshot()));
        QCOMPARE(session.sampleInterval(), 2e-6);
        QVERIFY(!session.result(SpectrumSource::Ch1).spectrum.empty());
        QVERIFY2(session.result(SpectrumSource::Ch2).spectrum.empty(), "CH2 is not shown");
        QVERIFY(!session.result(SpectrumSource::Math).spectrum.empty());
        QCOMPARE(session.result(SpectrumSource::Ch1).spectrum.binWidth, 1.0 / (600 * 2e-6));
    }

    void unreadableTimeBaseShowsNothingAndSaysWhy()
    {
        SpectrumSession session;
        QVERIFY(!session.update(snapshot(QStringLiteral("fast"))));
        QCOMPARE(session.reason(),
                 QStringLiteral("The time base \"fast\" does not read as seconds per division, "
                                "so the frequencies are unknown."));
        QVERIFY(session.result(SpectrumSource::Ch1).spectrum.empty());
        QVERIFY(session.update(snapshot()));
        QVERIFY(session.reason().isEmpty());
    }

    // The average of 4 refreshes and the max hold start again on a new scale or time base.
    void averagesStartAgainWhenAScaleChanges()
    {
        SpectrumSession session;
        session.setChoices(choices({true, true, false}, MathOperation::Off, 4));
        CycleSnapshot quiet = snapshot();
        quiet.data1 = sineAnswer(0, 10.3);
        QVERIFY(session.update(snapshot()));
        QVERIFY(session.update(quiet));
        // After a loud and a quiet refresh the bin of the sine holds half the power.
        const auto peakOf = [&session] {
            const std::vector<double> &rms = session.result(SpectrumSource::Ch1).spectrum.rms;
            return *std::max_element(rms.begin() + 3, rms.end());
        };
        const auto holdOf = [&session] {
            const std::vector<double> &hold = session.result(SpectrumSource::Ch1).maxHold;
            return *std::max_element(hold.begin() + 3, hold.end());
        };
        const double averaged = peakOf();
        QVERIFY2(averaged > 0.5 && averaged < 2, qPrintable(QString::number(averaged)));
        QVERIFY(!session.lastUpdateReset());
        // The mean of a loud and a silent refresh's power is half the loud one's: 1/sqrt(2) of
        // its level, which the max hold keeps.
        QVERIFY2(std::fabs(holdOf() / averaged - std::sqrt(2.0)) < 1e-6,
                 "the max hold keeps the loud refresh");

        CycleSnapshot rescaled = quiet;
        rescaled.header.ch2Scale = QStringLiteral("500mV");
        QVERIFY(session.update(rescaled));
        QVERIFY(session.lastUpdateReset());
        QVERIFY2(peakOf() < 0.01, qPrintable(QString::number(peakOf())));
        QVERIFY2(holdOf() < 0.01, "the max hold started again");

        // Reset does the same.
        QVERIFY(session.update(snapshot(QStringLiteral("100us"))));
        session.reset();
        QVERIFY(session.update(quiet));
        QVERIFY2(holdOf() < 0.01, "reset left the max hold");
    }

    // A known offset is taken off: the DC level no longer includes the position.
    void knownOffsetsAreTakenOff()
    {
        SpectrumSession session;
        CycleSnapshot s = snapshot();
        s.data1 = QByteArray(Instrument::kWaveformAnswerSize, char(25)); // 1 V
        QVERIFY(session.update(s));
        QVERIFY(std::fabs(*session.result(SpectrumSource::Ch1).figures.dcLevel.value - 1) < 1e-5);
        QVERIFY(session.result(SpectrumSource::Ch1).trace.positionIncluded);
        session.setChannelOffsets(0.25, std::nullopt);
        QVERIFY(session.update(s));
        QVERIFY(std::fabs(*session.result(SpectrumSource::Ch1).figures.dcLevel.value - 0.75) <
                1e-5);
        QVERIFY(!session.result(SpectrumSource::Ch1).trace.positionIncluded);
        QVERIFY(session.result(SpectrumSource::Ch2).trace.positionIncluded);
    }

    void tableTexts()
    {
        SpectrumSession session;
        session.setChoices(choices({true, true, true}, MathOperation::Difference));
        CycleSnapshot s = snapshot();
        s.header.ch2Disp = QStringLiteral("OFF");
        QVERIFY(session.update(s));
        SpectrumTableModel model;
        model.setLocale(QLocale::c());
        model.setResults(session);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("CH1"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("CH2 (off)"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Math CH1\u2212CH2 (off)"));
        // 10.3 bins of 833.3 Hz, 80 units of 40 mV: 8.583 kHz at 20 log10(3.2 / sqrt 2).
        QCOMPARE(model.text(SpectrumTableModel::Fundamental, 1), QStringLiteral("8.583 kHz"));
        QCOMPARE(model.text(SpectrumTableModel::Level, 1), QStringLiteral("7.09 dBV"));
        QVERIFY(model.text(SpectrumTableModel::ThdDb, 1).endsWith(QLatin1String(" dB")));
        QVERIFY(model.text(SpectrumTableModel::ThdPercent, 1).endsWith(QLatin1String(" %")));
        QVERIFY(model.text(SpectrumTableModel::Enob, 1).endsWith(QLatin1String(" bits")));
        QVERIFY2(model.text(SpectrumTableModel::DcLevel, 1)
                     .endsWith(QLatin1String("V (position included)")),
                 qPrintable(model.text(SpectrumTableModel::DcLevel, 1)));
        QVERIFY(
            model.text(SpectrumTableModel::FirstPeak, 1).startsWith(QLatin1String("8.583 kHz, ")));
        // Dashes with their reasons.
        QCOMPARE(model.text(SpectrumTableModel::Fundamental, 2), QStringLiteral("\u2013"));
        QCOMPARE(model.reason(SpectrumTableModel::Fundamental, 2), QStringLiteral("channel off"));
        QCOMPARE(model.data(model.index(SpectrumTableModel::Level, 3), Qt::ToolTipRole).toString(),
                 QStringLiteral("CH2: channel off"));
        // Harmonics beyond Nyquist: a sine at 170.3 bins has none.
        s = snapshot();
        s.data1 = sineAnswer(80, 170.3);
        QVERIFY(session.update(s));
        model.setResults(session);
        QCOMPARE(model.text(SpectrumTableModel::ThdPercent, 1), QStringLiteral("\u2013"));
        QCOMPARE(model.reason(SpectrumTableModel::ThdDb, 1),
                 QStringLiteral("harmonics beyond Nyquist"));
        // V RMS instead of dBV.
        model.setLevelUnit(SpectrumTableModel::LevelUnit::Rms);
        QCOMPARE(model.text(SpectrumTableModel::Level, 1), QStringLiteral("2.263 V"));
        // The copy: a heading row and a row per figure.
        const QStringList lines = model.toTabSeparated().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), SpectrumTableModel::RowCount + 2);
        QCOMPARE(lines.first(),
                 QStringLiteral("Figure\tCH1\tCH2\tMath CH1\u2212CH2 (position included)"));
        QVERIFY(lines.at(1).startsWith(QLatin1String("Fundamental\t")));
    }

    // The CSV: comment lines with the identity guarded, a heading, a row per bin.
    void csvOfTheShownSpectra()
    {
        SpectrumSession session;
        session.setChoices(choices({true, false, true}, MathOperation::Sum));
        CycleSnapshot s = snapshot();
        s.identity = QStringLiteral("=HYPERLINK(\"x\"),SN1");
        QVERIFY(session.update(s));
        const QStringList lines =
            QString::fromUtf8(
                spectrumCsv(session, s.identity, SpectrumTableModel::LevelUnit::DbRms))
                .split(QLatin1Char('\n'));
        QCOMPARE(lines.at(1),
                 QStringLiteral("# instrument: ") + CsvText::outsideInComment(s.identity));
        QVERIFY2(!lines.at(1).contains(QLatin1String(",=")), qPrintable(lines.at(1)));
        const int heading = int(lines.indexOf(QStringLiteral("frequency_hz,ch1_dbv,math_dbv")));
        QVERIFY2(heading > 0, qPrintable(lines.join('\n').left(600)));
        QCOMPARE(lines.size() - heading - 2, 301); // bins 0 .. 300, then the last line break
        const QStringList peak = lines.at(heading + 1 + 10).split(QLatin1Char(','));
        QCOMPARE(peak.size(), 3);
        QCOMPARE(peak.at(0), QStringLiteral("8333.33333"));
        bool ok = false;
        QVERIFY(peak.at(1).toDouble(&ok) > 0 && ok);
        QVERIFY(lines.last().isEmpty());
    }
};

QTEST_GUILESS_MAIN(SpectrumSessionTest)
#include "tst_spectrumsession.moc"
