// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The Measurements table over a known sequence of refreshes: current values, the statistics
// of each cell, the marks of a channel that is off or clipped, the reasons of dashes, the
// locale's numbers and the tab-separated copy.

#include "measure/measurementstatistics.h"
#include "measurewindow/measurementtablemodel.h"

#include <QBrush>
#include <QTest>

namespace {

using Measure::Quantity;
using Measure::Unit;

// Fixed refreshes go first into a shared statistics accumulator and then into the table model, and
// the tests read the outcome back through the model's cells, headers and copied text. The model is
// given a pointer to that accumulator, so a change made there directly has to be announced to the
// model. Each test makes its own model and starts with empty statistics. The settings returned
// here are the same on each call, so refreshes differ in their measurements alone.
CycleSnapshot snapshot()
{
    CycleSnapshot s;
    s.header.scale = QStringLiteral("500us");
    s.header.ch1Scale = QStringLiteral("1.00V");
    s.header.ch2Scale = QStringLiteral("1.00V");
    s.header.ch1Disp = QStringLiteral("ON");
    s.header.ch2Disp = QStringLiteral("OFF");
    return s;
}

// CH1 on with a frequency and a peak-to-peak (the latter not measurable: clipped when
// `clipped`); CH2 off.
std::array<Measure::ChannelMeasurements, 2> refresh(double frequency, bool clipped = false)
{
    std::array<Measure::ChannelMeasurements, 2> m{};
    m[0].displayed = true;
    m[0].clipped = clipped;
    // Each quantity starts with a reason and no value, so the ones not filled in below, such as
    // RiseTime, give the tests a dash with a tooltip.
    for (auto &value : m[0].values)
        value.reason = QStringLiteral("fewer than two periods on screen");
    auto &f = m[0].values[std::size_t(Quantity::Frequency)];
    f.value = frequency;
    f.unit = Unit::Hertz;
    // A measured value must not keep the reason set by the loop, since the tests expect an empty
    // tooltip on it.
    f.reason.clear();
    auto &pp = m[0].values[std::size_t(Quantity::PeakToPeak)];
    pp.unit = Unit::Volt;
    // When clipped, the value stays unset and the general reason is replaced, so the tooltip names
    // clipping as the cause.
    if (clipped) {
        pp.reason = QStringLiteral("clipped");
    } else {
        pp.value = 2.0;
        pp.reason.clear();
    }
    m[1].displayed = false;
    for (auto &value : m[1].values)
        value.reason = QStringLiteral("channel off");
    return m;
}

} // namespace

class MeasurementTableModelTest : public QObject
{
    Q_OBJECT

private:
    // One object serves all tests of the class, so it keeps its contents from one test to the next
    // unless it is reset.
    Measure::MeasurementStatistics statistics;

    // The row is the quantity's number and the column comes from the channel and the figure. An
    // invalid variant turns into an empty string here, which is how the tests recognise a cell
    // without a tooltip.
    QString cell(const MeasurementTableModel &model, Quantity q, int channel,
                 MeasurementTableModel::Figure figure, int role = Qt::DisplayRole)
    {
        return model.data(model.index(int(q), MeasurementTableModel::column(channel, figure)), role)
            .toString();
    }

    // The statistics take the refresh before the model is told of it, so the figures shown beside
    // a current value already include that value.
    void feed(MeasurementTableModel &model, const std::array<Measure::ChannelMeasurements, 2> &m)
    {
        statistics.add(snapshot(), m);
        model.setMeasurements(m);
    }

private slots:
    // Qt Test runs this before each test function; without it, a count expected to be 3 would
    // include refreshes fed by earlier tests.
    void init() { statistics.reset(); }

    void statisticsOfAKnownSequence()
    {
        MeasurementTableModel model(&statistics);
        // The C locale fixes the decimal point, so the expected texts do not depend on the
        // machine's settings.
        model.setLocale(QLocale::c());
        QCOMPARE(model.rowCount(), Measure::kQuantityCount);
        // One column for the names plus two channels of six figures each: 1 + 2 * 6 = 13.
        QCOMPARE(model.columnCount(), 13);
        // The mean is 3000 / 3 = 1000, and the squared deviations are 0, 4 and 4. Dividing their
        // sum by 3 gives a deviation of 1.633, where dividing by 2 would give 2.000, so the test
        // tells the two formulas apart.
        for (double f : {1000.0, 1002.0, 998.0})
            feed(model, refresh(f));

        using F = MeasurementTableModel::Figure;
        // The current value is the last one fed, not the mean. Four digits are shown, and the kilo
        // prefix starts at 1000: 998 stays in Hz while 1000 becomes 1.000 kHz.
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Current), QStringLiteral("998.0 Hz"));
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Mean), QStringLiteral("1.000 kHz"));
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Minimum), QStringLiteral("998.0 Hz"));
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Maximum), QStringLiteral("1.002 kHz"));
        // Population standard deviation: sqrt(8 / 3).
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Deviation), QStringLiteral("1.633 Hz"));
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Count), QStringLiteral("3"));
        QCOMPARE(cell(model, Quantity::PeakToPeak, 0, F::Mean), QStringLiteral("2.000 V"));
        QCOMPARE(model.data(model.index(int(Quantity::Frequency), 0)).toString(),
                 QStringLiteral("Frequency"));

        // A value not measurable: a dash whose tooltip says why, and no statistics.
        const QString dash = Measure::noValueText();
        QCOMPARE(cell(model, Quantity::RiseTime, 0, F::Current), dash);
        QCOMPARE(cell(model, Quantity::RiseTime, 0, F::Current, Qt::ToolTipRole),
                 QStringLiteral("fewer than two periods on screen"));
        QCOMPARE(cell(model, Quantity::RiseTime, 0, F::Mean), dash);
        // The statistics of an unmeasured quantity also explain their dash; the wording is left
        // open and just has to be present.
        QVERIFY(!cell(model, Quantity::RiseTime, 0, F::Mean, Qt::ToolTipRole).isEmpty());
        QCOMPARE(cell(model, Quantity::RiseTime, 0, F::Count), QStringLiteral("0"));
        QVERIFY(cell(model, Quantity::Frequency, 0, F::Current, Qt::ToolTipRole).isEmpty());

        // The reset empties the statistics; the current values stay.
        statistics.reset();
        // The reset happened in the accumulator, outside the model, so the model has to be told
        // that its figures have changed.
        model.statisticsChanged();
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Count), QStringLiteral("0"));
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Mean), dash);
        QCOMPARE(cell(model, Quantity::Frequency, 0, F::Current), QStringLiteral("998.0 Hz"));
    }

    void channelOffIsGreyedAndClippedIsMarked()
    {
        MeasurementTableModel model(&statistics);
        model.setLocale(QLocale::c());
        // A single refresh sets up both marks at once: CH1 on but clipped, CH2 off.
        feed(model, refresh(1000.0, true));
        using F = MeasurementTableModel::Figure;
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            QCOMPARE(cell(model, Quantity(q), 1, F::Current), QStringLiteral("(off)"));
            QCOMPARE(cell(model, Quantity(q), 1, F::Current, Qt::ToolTipRole),
                     QStringLiteral("channel off"));
            // The grey covers the statistics columns of the channel as well as its current value.
            for (int f = 0; f < MeasurementTableModel::kFiguresPerChannel; ++f) {
                const QModelIndex index = model.index(q, MeasurementTableModel::column(1, F(f)));
                QCOMPARE(model.data(index, Qt::ForegroundRole).value<QBrush>().color(),
                         QColor(128, 128, 128));
                // CH1 is on: its own colour.
                QVERIFY(!model
                             .data(model.index(q, MeasurementTableModel::column(0, F(f))),
                                   Qt::ForegroundRole)
                             .isValid());
            }
        }
        // The state of a channel is written in the header of its Current column; the other headers
        // keep the channel's name and the figure.
        QCOMPARE(model.headerData(MeasurementTableModel::column(1, F::Current), Qt::Horizontal)
                     .toString(),
                 QStringLiteral("CH2 (off)"));
        QCOMPARE(model.headerData(MeasurementTableModel::column(0, F::Current), Qt::Horizontal)
                     .toString(),
                 QStringLiteral("CH1 clipped"));
        QCOMPARE(cell(model, Quantity::PeakToPeak, 0, F::Current, Qt::ToolTipRole),
                 QStringLiteral("clipped"));

        // The clipped mark follows the latest refresh and goes away with the first one that is not
        // clipped.
        feed(model, refresh(1000.0, false));
        QCOMPARE(model.headerData(MeasurementTableModel::column(0, F::Current), Qt::Horizontal)
                     .toString(),
                 QStringLiteral("CH1"));
    }

    void numbersFollowTheLocale()
    {
        MeasurementTableModel model(&statistics);
        model.setLocale(QLocale(QLocale::German, QLocale::Germany));
        // 1234.6 Hz is 1.2346 kHz, which rounds to 1.235 at four digits and is written with the
        // German decimal comma.
        feed(model, refresh(1234.6));
        QCOMPARE(cell(model, Quantity::Frequency, 0, MeasurementTableModel::Current),
                 QStringLiteral("1,235 kHz"));
    }

    void copiesAsTabSeparatedText()
    {
        MeasurementTableModel model(&statistics);
        model.setLocale(QLocale::c());
        feed(model, refresh(1000.0));
        const QString text = model.toTabSeparated();
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        // The final newline is cut off before splitting; otherwise the split would yield an empty
        // last line and the count below would be one too high.
        const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + Measure::kQuantityCount);
        QCOMPARE(lines.first(),
                 QStringLiteral("Measurement\tCH1\tCH1 mean\tCH1 min\tCH1 max\tCH1 std dev\t"
                                "CH1 count\tCH2 (off)\tCH2 mean\tCH2 min\tCH2 max\tCH2 std dev\t"
                                "CH2 count"));
        for (int r = 0; r < Measure::kQuantityCount; ++r) {
            const QStringList cells = lines.at(r + 1).split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), model.columnCount());
            // The copy must carry the displayed text of each cell, dashes and "(off)" included,
            // not the raw numbers.
            for (int c = 0; c < model.columnCount(); ++c)
                QCOMPARE(cells.at(c), model.data(model.index(r, c)).toString());
        }
    }
};

// The generated main runs the private slots as tests. The moc output is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MeasurementTableModelTest)
#include "tst_measurementtablemodel.moc"
