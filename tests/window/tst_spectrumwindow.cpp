// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The Spectrum window in the real program against the emulated instrument: its openers, the
// figures in spectrumTable for the emulated generator (CH1) and calibrator (CH2), the table
// against the window's own spectra, its choices kept between runs, and that it asks the
// instrument for nothing of its own.
//
// Tolerances: the generator's sine of 7 Vpp at 2.1 kHz puts 25.2 periods on the screen (1.0ms
// per division, bins of 83.33 Hz); the instrument rounds to 40 mV units and adds up to two
// units of noise. Fundamental within 0.1 bin (8.3 Hz); level 20 log10(3.5 / sqrt(2)) = 7.87
// dBV within 0.2 dB under the flat top; THD under -40 dB. Calibrator (1 kHz square, 0 to 2 V):
// fundamental 4 / pi / sqrt(2) V = -0.91 dBV within 0.2 dB, third harmonic -9.54 dBc within
// 0.5 dB, DC level 1 V within one unit (40 mV).

#include "analysis/mathchannelsetting.h"
#include "analysis/spectrumplot.h"
#include "analysis/spectrumtablemodel.h"
#include "analysis/spectrumwindow.h"
#include "instrument/settingtable.h"
#include "refresh/refreshfeed.h"
#include "windowharness.h"
#include "windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBox>

#include <cmath>

using Analysis::SpectrumSource;

namespace {

// Ctrl+Shift+F, the display's menu entry and the MISC page's button.
const OpenerControls kOpeners{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                              QStringLiteral("Spectrum..."), QStringLiteral("btnSpectrum"),
                              QStringLiteral("Spectrum...")};

SpectrumWindow *spectrum(WindowHarness &harness)
{
    return harness.window().findChild<SpectrumWindow *>(QStringLiteral("spectrumWindow"));
}

RefreshFeed *feed(WindowHarness &harness)
{
    return harness.window().findChild<RefreshFeed *>();
}

bool waitForRefreshes(WindowHarness &harness, int count)
{
    QSignalSpy refreshed(feed(harness), &RefreshFeed::refreshed);
    return QTest::qWaitFor([&] { return refreshed.count() >= count; }, 4000 + 2500 * count);
}

void openSpectrum(WindowHarness &harness)
{
    harness.window().findChild<QAction *>(QStringLiteral("actionSpectrum"))->trigger();
}

template <typename T> T *in(WindowHarness &harness, const char *name)
{
    return spectrum(harness)->findChild<T *>(QLatin1String(name));
}

// The number at the start of a cell's text ("1.300 kHz" -> 1300, "7.87 dBV" -> 7.87).
std::optional<double> cellNumber(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return std::nullopt;
    bool ok = false;
    double value = parts.at(0).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = parts.at(1);
    if (unit.startsWith(QLatin1Char('k')))
        value *= 1e3;
    else if (unit.startsWith(QLatin1Char('m')))
        value *= 1e-3;
    return value;
}

// A generator of 7 Vpp at 2.1 kHz on CH1, the calibrator on CH2, 1.0ms per division. The
// channels' offsets are never reported, so their positions stay in the values throughout.
void sevenVolts(emu::InstrumentModel &model)
{
    model.setSilentSettingQueries(true);
    model.setFromFrontPanel(":FUNCtion:AMPLitude 7");
    model.setFromFrontPanel(":FUNCtion:FREQuency 2100");
    model.setFromFrontPanel(":HORIzontal:SCALe 1.0ms");
}

} // namespace

class SpectrumWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(QSettings().fileName()); }

    void opens_data() { addOpenerRows(kOpeners); }
    void opens()
    {
        QFETCH(Opener, opener);
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QSize size = window.size();
        QVERIFY2(!spectrum(harness), "built before it was opened");

        QString why;
        QVERIFY2(openBy(harness, opener, kOpeners, &why), qPrintable(why));
        QVERIFY2(spectrum(harness), "not built by the opener");
        QTRY_VERIFY_WITH_TIMEOUT(spectrum(harness)->isVisible(), 2000);
        QCOMPARE(spectrum(harness)->windowType(), Qt::Tool);
        QCOMPARE(spectrum(harness)->parentWidget(), &window);
        QCOMPARE(spectrum(harness)->windowTitle(), QStringLiteral("Spectrum"));
        QVERIFY(in<QTableView>(harness, "spectrumTable"));
        QCOMPARE(in<QTableView>(harness, "spectrumTable")->model(),
                 spectrum(harness)->tableModel());
        QCOMPARE(window.size(), size);
    }

    // The generator's sine on CH1 and the calibrator's square on CH2, read from the table.
    void figuresOfTheGeneratorAndTheCalibrator()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, sevenVolts);
        openSpectrum(harness);
        QVERIFY(spectrum(harness));
        in<QComboBox>(harness, "cbWindow")->setCurrentText(QStringLiteral("Flat top"));
        QVERIFY2(waitForRefreshes(harness, 2), "no refresh came");
        SpectrumTableModel *model = spectrum(harness)->tableModel();
        const int ch1 = model->columnOf(SpectrumSource::Ch1);
        const int ch2 = model->columnOf(SpectrumSource::Ch2);
        QVERIFY2(ch1 > 0 && ch2 > 0, "CH1 and CH2 are shown at first");
        QCOMPARE(model->headerData(ch1, Qt::Horizontal).toString(), QStringLiteral("CH1"));

        const auto number = [&](int row, int column) {
            return cellNumber(model->text(row, column));
        };
        const auto check = [&](int row, int column, double expected, double tolerance) {
            const std::optional<double> value = number(row, column);
            const QString what = SpectrumTableModel::rowName(row) + QStringLiteral(" of ") +
                                 model->headerData(column, Qt::Horizontal).toString() +
                                 QStringLiteral(": \"") + model->text(row, column) +
                                 QStringLiteral("\" (") + model->reason(row, column) +
                                 QStringLiteral(")");
            QVERIFY2(value, qPrintable(what));
            QVERIFY2(
                std::fabs(*value - expected) <= tolerance,
                qPrintable(what +
                           QStringLiteral(", expected %1 +- %2").arg(expected).arg(tolerance)));
        };
        const double bin = 1.0 / (600 * 20e-6);
        check(SpectrumTableModel::Fundamental, ch1, 2100, 0.1 * bin);
        QVERIFY(model->text(SpectrumTableModel::Level, ch1).endsWith(QLatin1String(" dBV")));
        check(SpectrumTableModel::Level, ch1, 20 * std::log10(3.5 / std::sqrt(2.0)), 0.2);
        // An upper bound ("< -52.0 dB") when every harmonic is below the noise.
        const std::optional<double> thd =
            cellNumber(model->text(SpectrumTableModel::ThdDb, ch1).remove(QStringLiteral("< ")));
        QVERIFY2(thd && *thd < -40, qPrintable(model->text(SpectrumTableModel::ThdDb, ch1)));
        QVERIFY(model->text(SpectrumTableModel::ThdPercent, ch1).endsWith(QLatin1String(" %")));
        QVERIFY(model->text(SpectrumTableModel::Snr, ch1).endsWith(QLatin1String(" dB")));

        check(SpectrumTableModel::Fundamental, ch2, 1000, 0.1 * bin);
        check(SpectrumTableModel::Level, ch2, 20 * std::log10(4 / M_PI / std::sqrt(2.0)), 0.2);
        check(SpectrumTableModel::FirstHarmonic + 1, ch2, 20 * std::log10(1.0 / 3), 0.5);
        check(SpectrumTableModel::DcLevel, ch2, 1.0, 0.04);
        QVERIFY(model->text(SpectrumTableModel::DcLevel, ch2)
                    .endsWith(QLatin1String("(position included)")));

        // The bin width and the window's noise bandwidth are shown.
        const QString bins = in<QLabel>(harness, "lblBins")->text();
        QVERIFY2(bins.contains(QLatin1String("83.33 Hz")) &&
                     bins.contains(QLatin1String("Flat top")),
                 qPrintable(bins));
    }

    // Once the instrument has reported a channel's offset, the DC level is the signal's own:
    // the offset (in divisions, at the channel's scale) is taken off. A change of the offset
    // on the page that is not yet applied is not on the instrument: the position is included
    // again until APPLY.
    void readBackOffsetsAreTakenOff()
    {
        // The calibrator's square (0 to 2 V, 1 V DC) on CH2, half a division up at 1.00V.
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [](emu::InstrumentModel &model) {
                                  model.setFromFrontPanel(":CH2:SCALe 1.00V");
                                  model.setFromFrontPanel(":CH2:OFFSet 0.5");
                              });
        harness.refreshFast();
        openSpectrum(harness);
        SpectrumTableModel *model = spectrum(harness)->tableModel();
        const auto dc = [&] {
            return model->text(SpectrumTableModel::DcLevel, model->columnOf(SpectrumSource::Ch2));
        };
        QVERIFY2(harness.waitForReadBack(), "the settings were not read back");
        QTRY_VERIFY2_WITH_TIMEOUT(!dc().isEmpty() && !dc().contains(QLatin1String("position")),
                                  qPrintable(QStringLiteral("DC level of CH2: ") + dc()), 10000);
        const std::optional<double> known = cellNumber(dc());
        QVERIFY2(known && std::fabs(*known - 1.0) <= 0.04, qPrintable(dc()));

        // Moved on the page, not applied: the instrument's offset is no longer known here.
        harness.widget<QSlider>(QStringLiteral("sldCh2Offset"))->setValue(-20);
        QVERIFY2(waitForRefreshes(harness, 2), "no refresh came");
        QVERIFY2(dc().contains(QLatin1String("position included")), qPrintable(dc()));
        const std::optional<double> withPosition = cellNumber(dc());
        QVERIFY2(withPosition && std::fabs(*withPosition - 1.5) <= 0.04, qPrintable(dc()));
    }

    // The table holds exactly the figures of the spectra the window drew; a channel switched
    // off in the window leaves the table, and the math channel comes in with its name.
    void tableFollowsTheChoices()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, sevenVolts);
        openSpectrum(harness);
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        SpectrumTableModel *model = spectrum(harness)->tableModel();
        QTRY_COMPARE(model->columnCount(), 3);
        in<QCheckBox>(harness, "chkCh2")->setChecked(false);
        QTRY_COMPARE(model->columnCount(), 2);
        QCOMPARE(model->columnOf(SpectrumSource::Ch2), -1);

        // CH1 - CH2 through the math channel's own list.
        in<QComboBox>(harness, "cbMath")->setCurrentIndex(int(Analysis::MathOperation::Difference));
        in<QCheckBox>(harness, "chkMath")->setChecked(true);
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        const int math = model->columnOf(SpectrumSource::Math);
        QVERIFY2(math > 0, "the math channel has no column");
        QCOMPARE(model->headerData(math, Qt::Horizontal).toString(),
                 QStringLiteral("Math CH1\u2212CH2 (position included)"));
        const Analysis::SourceSpectrum &result =
            spectrum(harness)->session().result(SpectrumSource::Math);
        QVERIFY2(result.trace.valid(), qPrintable(result.trace.reason));
        QCOMPARE(model->text(SpectrumTableModel::Fundamental, math).isEmpty(), false);
        // The math channel's choice is the one the display's menu shows.
        auto *setting = harness.window().findChild<MathChannelSetting *>();
        QVERIFY(setting);
        QCOMPARE(setting->operation(), Analysis::MathOperation::Difference);
        // Its own scale, chosen in the window, is the one the display's math trace uses.
        auto *scale = in<QComboBox>(harness, "cbMathScale");
        QVERIFY2(scale, "no cbMathScale in the window");
        QCOMPARE(scale->currentIndex(), 0); // CH1's
        scale->setCurrentIndex(scale->findData(2.0));
        QCOMPARE(scale->currentText(), QStringLiteral("2.000 V/div"));
        QCOMPARE(setting->perDivision(), 2.0);
        QVERIFY2(waitForRefreshes(harness, 1), "no refresh came");
        QCOMPARE(spectrum(harness)->session().result(SpectrumSource::Math).trace.perDivision, 2.0);

        // The marker reads the plot at the bin it was put on.
        SpectrumPlot *plot = spectrum(harness)->plot();
        QTest::mouseClick(plot, Qt::LeftButton, {},
                          QPoint(int(plot->xOfBin(8)), plot->height() / 2));
        QCOMPARE(plot->markerBin(), 8);
        QVERIFY2(spectrum(harness)->markerText().startsWith(QLatin1String("Marker: 666.7 Hz")),
                 qPrintable(spectrum(harness)->markerText()));
        QVERIFY2(spectrum(harness)->markerText().contains(QLatin1String("CH1 ")),
                 qPrintable(spectrum(harness)->markerText()));
    }

    // Open, the window reads the feed: the instrument still gets exactly the refresh's four
    // queries, and nothing else.
    void asksTheInstrumentForNothing()
    {
        WindowHarness harness;
        openSpectrum(harness);
        harness.clearCommands();
        QVERIFY2(waitForRefreshes(harness, 3), "no refresh came");
        const QStringList queries = {":DATa:WAVe:SCReen:HEAD?", ":HORIzontal:OFFset?",
                                     ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"};
        // The read-back of settings asks its own queries between refreshes; beside them, only
        // the refresh's.
        QStringList commands;
        for (const QString &command : harness.commands()) {
            if (!SettingTable::readBackQueries().contains(command.toLatin1()))
                commands << command;
        }
        QVERIFY2(commands.size() >= 8, qPrintable(commands.join(' ')));
        for (int i = 0; i < commands.size(); ++i)
            QVERIFY2(commands.at(i) == queries.at(i % 4), qPrintable(commands.join(' ')));
    }

    // The window's choices come back in the next run; without a file they are the defaults.
    void choicesAreKeptBetweenRuns()
    {
        {
            WindowHarness harness;
            openSpectrum(harness);
            QCOMPARE(in<QComboBox>(harness, "cbWindow")->currentText(), QStringLiteral("Hann"));
            QCOMPARE(in<QComboBox>(harness, "cbAveraging")->currentIndex(), 0);
            QVERIFY(!QFile::exists(QSettings().fileName()) ||
                    !QSettings().childGroups().contains(QStringLiteral("spectrumWindow")));
            in<QComboBox>(harness, "cbWindow")->setCurrentText(QStringLiteral("Blackman-Harris"));
            in<QComboBox>(harness, "cbUnits")->setCurrentIndex(1);
            in<QComboBox>(harness, "cbAveraging")->setCurrentIndex(3);
            in<QCheckBox>(harness, "chkMaxHold")->setChecked(true);
            in<QCheckBox>(harness, "chkCh2")->setChecked(false);
        }
        {
            WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {},
                                  WindowHarness::Kept::File);
            openSpectrum(harness);
            QCOMPARE(in<QComboBox>(harness, "cbWindow")->currentText(),
                     QStringLiteral("Blackman-Harris"));
            QCOMPARE(in<QComboBox>(harness, "cbUnits")->currentIndex(), 1);
            QCOMPARE(in<QComboBox>(harness, "cbAveraging")->currentIndex(), 3);
            QCOMPARE(spectrum(harness)->session().choices().averaging, 8);
            QVERIFY(in<QCheckBox>(harness, "chkMaxHold")->isChecked());
            QVERIFY(!in<QCheckBox>(harness, "chkCh2")->isChecked());
            QVERIFY(in<QCheckBox>(harness, "chkCh1")->isChecked());
        }
    }
};

QTEST_MAIN(SpectrumWindowTest)
#include "tst_spectrumwindow.moc"
