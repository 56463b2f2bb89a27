// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The Measurements window on a real window and the emulated instrument (CH1 cabled to the
// generator, 1 kHz sine of 2 Vpp at power-on; CH2 to the 1 kHz calibrator, 0 V to 2 V): how
// it opens, what the table shows, the statistics and their resets, the copy, the trend and
// the cursors over the display, the measurement log recorded from its "Record..." button, and
// the window's choices kept between runs.

#include "analysis/mathchannelsetting.h"
#include "instrument/divisionscale.h"
#include "measure/measurements.h"
#include "measurelog/measurementlogcontroller.h"
#include "measurelog/measurementlogformat.h"
#include "measurewindow/measurementswindow.h"
#include "measurewindow/measurementtablemodel.h"
#include "measurewindow/measurementtrend.h"
#include "refresh/refreshfeed.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "screen/displaycolours.h"
#include "screen/picturegeometry.h"
#include "screen/screenimage.h"
#include "settings/settings.h"
#include "windowharness.h"
#include "windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QValueAxis>

#include <cmath>

using Measure::Quantity;
using Figure = MeasurementTableModel::Figure;

namespace {

// Ctrl+M, the display's menu entry and the MISC page's button.
const OpenerControls kOpeners{QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("Measurements..."),
                              QStringLiteral("btnMeasurements"), QStringLiteral("Measurements...")};

// Counts the good refreshes handed on from its creation (after the window's own handling of
// each, which was connected first).
class RefreshCounter
{
public:
    explicit RefreshCounter(RefreshFeed *feed)
    {
        m_connection = QObject::connect(feed, &RefreshFeed::refreshed,
                                        [this](const CycleSnapshot &s) { snapshots << s; });
    }
    ~RefreshCounter() { QObject::disconnect(m_connection); }
    int count() const { return int(snapshots.size()); }

    QList<CycleSnapshot> snapshots;

private:
    QMetaObject::Connection m_connection;
};

} // namespace

class MeasurementsWindowTest : public QObject
{
    Q_OBJECT

private:
    static RefreshFeed *feed(WindowHarness &harness)
    {
        return harness.window().findChild<RefreshFeed *>();
    }
    static MeasurementsWindow *panel(WindowHarness &harness)
    {
        return harness.widget<MeasurementsWindow>(QStringLiteral("measurementsWindow"));
    }
    static QAbstractItemModel *table(WindowHarness &harness)
    {
        return panel(harness)->findChild<QTableView *>(QStringLiteral("measurementTable"))->model();
    }
    static QString cell(WindowHarness &harness, Quantity q, int channel, Figure figure,
                        int role = Qt::DisplayRole)
    {
        QAbstractItemModel *model = table(harness);
        return model
            ->data(model->index(int(q), MeasurementTableModel::column(channel, figure)), role)
            .toString();
    }
    static int count(WindowHarness &harness, Quantity q, int channel)
    {
        return cell(harness, q, channel, Figure::Count).toInt();
    }
    template <typename T> static T *in(WindowHarness &harness, const char *name)
    {
        return panel(harness)->findChild<T *>(QString::fromLatin1(name));
    }
    static CursorOverlay *overlay(WindowHarness &harness)
    {
        return harness.window().findChild<CursorOverlay *>(QStringLiteral("cursorOverlay"));
    }
    static QLabel *screen(WindowHarness &harness)
    {
        return harness.widget<QLabel>(QStringLiteral("label"));
    }
    static void console(WindowHarness &harness, const QString &command)
    {
        harness.widget<QLineEdit>(QStringLiteral("leSCPI"))->setText(command);
        harness.widget<QPushButton>(QStringLiteral("btnSend"))->click();
    }
    static void waitForRefreshes(WindowHarness &harness, int n)
    {
        RefreshCounter counter(feed(harness));
        QTRY_VERIFY_WITH_TIMEOUT(counter.count() >= n, 4000 + 2500 * n);
    }
    static void openPanel(WindowHarness &harness)
    {
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
        QVERIFY(panel(harness));
        QVERIFY(QTest::qWaitForWindowExposed(panel(harness)));
    }
    // The choices the window keeps, as the window shows them.
    struct Choices
    {
        Quantity trendQuantity;
        int trendChannel;
        bool timeCursors;
        bool levelCursors;
        int cursorChannel;
    };
    static void compareChoices(WindowHarness &harness, const Choices &expected)
    {
        QCOMPARE(in<QComboBox>(harness, "cbTrendQuantity")->currentIndex(),
                 int(expected.trendQuantity));
        QCOMPARE(in<QComboBox>(harness, "cbTrendChannel")->currentIndex(), expected.trendChannel);
        QCOMPARE(in<QCheckBox>(harness, "chkTimeCursors")->isChecked(), expected.timeCursors);
        QCOMPARE(in<QCheckBox>(harness, "chkLevelCursors")->isChecked(), expected.levelCursors);
        QCOMPARE(in<QComboBox>(harness, "cbCursorChannel")->currentIndex(), expected.cursorChannel);
        // The display's cursors follow the switches.
        auto *cursors = harness.window().findChild<CursorModel *>();
        QCOMPARE(cursors->timeCursorsEnabled(), expected.timeCursors);
        QCOMPARE(cursors->levelCursorsEnabled(), expected.levelCursors);
    }
    static void choose(WindowHarness &harness, const Choices &choices)
    {
        in<QComboBox>(harness, "cbTrendQuantity")->setCurrentIndex(int(choices.trendQuantity));
        in<QComboBox>(harness, "cbTrendChannel")->setCurrentIndex(choices.trendChannel);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(choices.timeCursors);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(choices.levelCursors);
        in<QComboBox>(harness, "cbCursorChannel")->setCurrentIndex(choices.cursorChannel);
    }
    static QStringList keptChoices()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("measurementsWindow"));
        QStringList keys = settings.allKeys();
        keys.removeAll(QStringLiteral("geometry"));
        return keys;
    }

    // A number of a cell's text ("1.000 kHz" -> 1000).
    static double number(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(' '));
        double value = parts.value(0).toDouble();
        const QString unit = parts.value(1);
        if (unit.startsWith(QLatin1Char('k')))
            value *= 1e3;
        else if (unit.startsWith(QLatin1Char('m')))
            value *= 1e-3;
        else if (unit.startsWith(QLatin1Char('u')))
            value *= 1e-6;
        else if (unit.startsWith(QLatin1Char('n')))
            value *= 1e-9;
        return value;
    }

private slots:
    void opens_data() { addOpenerRows(kOpeners); }
    void opens()
    {
        QFETCH(Opener, opener);
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QSize size = window.size();
        // Closed at start: not even built.
        QVERIFY(!panel(harness));

        QString why;
        QStringList entries;
        QVERIFY2(openBy(harness, opener, kOpeners, &why, &entries), qPrintable(why));
        if (opener == Opener::Menu) {
            // After the display's own entries and those of the refresh and the views.
            QCOMPARE(entries.mid(0, 4), QStringList({"Copy Screen Image", "Save Screen Image...",
                                                     "Export Waveforms...", "--"}));
            // Then only recording, the opening of a recording, the frequency response and the
            // four entries of the references.
            const qsizetype last = entries.size() - 5;
            QCOMPARE(entries.at(last - 3).section(QLatin1Char('\t'), 0, 0),
                     QStringLiteral("Measurements..."));
            QCOMPARE(entries.at(last - 2).section(QLatin1Char('\t'), 0, 0),
                     QStringLiteral("Record..."));
            QCOMPARE(entries.at(last - 1).section(QLatin1Char('\t'), 0, 0),
                     QStringLiteral("Open Recording..."));
            QCOMPARE(entries.at(last).section(QLatin1Char('\t'), 0, 0),
                     QStringLiteral("Frequency Response..."));
            QCOMPARE(entries.mid(last + 1),
                     QStringList({"Save as Reference...", "Load Reference...", "Show Reference A",
                                  "Show Reference B"}));
        }
        MeasurementsWindow *measurements = panel(harness);
        QVERIFY(measurements);
        QTRY_VERIFY_WITH_TIMEOUT(measurements->isVisible(), 2000);
        QVERIFY(measurements->isWindow());
        QCOMPARE(measurements->windowType(), Qt::Tool);
        QCOMPARE(measurements->parentWidget(), &window);
        QCOMPARE(measurements->windowTitle(), QStringLiteral("Measurements"));
        QCOMPARE(window.size(), size);
        QCOMPARE(window.minimumSize(), QSize(1600, 640));
        QCOMPARE(window.maximumSize(), QSize(1600, 800));
    }

    void tableShowsTheMeasurementsOfTheLastRefresh()
    {
        WindowHarness harness;
        openPanel(harness);
        waitForRefreshes(harness, 2);
        const std::optional<CycleSnapshot> &last = feed(harness)->last();
        QVERIFY(last);
        const auto expected = Measure::measureSnapshot(*last);
        const QLocale locale = panel(harness)->locale();
        for (int channel = 0; channel < 2; ++channel) {
            for (int q = 0; q < Measure::kQuantityCount; ++q) {
                const Measure::Measurement &m = expected[std::size_t(channel)][Quantity(q)];
                QCOMPARE(cell(harness, Quantity(q), channel, Figure::Current),
                         Measure::formatForDisplay(m, locale));
                QCOMPARE(cell(harness, Quantity(q), channel, Figure::Current, Qt::ToolTipRole),
                         m.value ? QString() : m.reason);
            }
        }
        // The calibrator's square on CH2: 1 kHz, 0 V to 2 V; the generator's sine on CH1.
        // Within half a percent: an edge sample caught halfway moves a crossing.
        const double calibrator = number(cell(harness, Quantity::Frequency, 1, Figure::Current));
        QVERIFY2(std::abs(calibrator - 1000) <= 5, qPrintable(QString::number(calibrator)));
        const double period = number(cell(harness, Quantity::Period, 1, Figure::Current));
        QVERIFY2(std::abs(period - 1e-3) <= 5e-6, qPrintable(QString::number(period)));
        // Levels within one raw unit (40 mV at 1.00V per division).
        const QString top = cell(harness, Quantity::Top, 1, Figure::Current);
        const QString base = cell(harness, Quantity::Base, 1, Figure::Current);
        QVERIFY2(std::abs(number(top) - 2.0) <= 0.0401, qPrintable(top));
        QVERIFY2(std::abs(number(base)) <= 0.0401, qPrintable(base));
        const double sine = number(cell(harness, Quantity::Frequency, 0, Figure::Current));
        QVERIFY2(std::abs(sine - 1000) <= 5, qPrintable(QString::number(sine)));
    }

    void measuresOnlyWhileShown()
    {
        // At the 1 s pace: no refresh may come while the window opens.
        WindowHarness harness;
        RefreshCounter before(feed(harness));
        QTRY_VERIFY_WITH_TIMEOUT(before.count() >= 2, 6000);

        openPanel(harness);
        // Opened: the last refresh at once, and only that one.
        QCOMPARE(count(harness, Quantity::Mean, 1), 1);
        waitForRefreshes(harness, 1);
        const int shown = count(harness, Quantity::Mean, 1);
        QVERIFY(shown >= 2);
        panel(harness)->close();
        QVERIFY(panel(harness)->isHidden());
        waitForRefreshes(harness, 2);
        QCOMPARE(count(harness, Quantity::Mean, 1), shown);
        harness.widget<QPushButton>(QStringLiteral("btnMeasurements"))->click();
        QCOMPARE(count(harness, Quantity::Mean, 1), shown + 1);
    }

    void statisticsOverRefreshes()
    {
        WindowHarness harness;
        // Refreshes counted, not their pace: every 100 ms.
        harness.refreshFast();
        openPanel(harness);
        waitForRefreshes(harness, 1);
        RefreshCounter counter(feed(harness));
        in<QPushButton>(harness, "btnResetStatistics")->click();
        QCOMPARE(count(harness, Quantity::Mean, 1), 0);
        QCOMPARE(cell(harness, Quantity::Mean, 1, Figure::Mean), Measure::noValueText());
        QTRY_VERIFY_WITH_TIMEOUT(counter.count() >= 4, 12000);
        const QList<CycleSnapshot> seen = counter.snapshots;
        QCOMPARE(count(harness, Quantity::Mean, 1), seen.size());

        // Each figure from the snapshots themselves, for a few measurements.
        const QLocale locale = panel(harness)->locale();
        const struct
        {
            int channel;
            Quantity quantity;
        } picks[] = {{1, Quantity::Mean},
                     {1, Quantity::Frequency},
                     {0, Quantity::PeakToPeak},
                     {0, Quantity::Rms}};
        for (const auto &pick : picks) {
            double sum = 0, low = 1e300, high = -1e300;
            QList<double> values;
            Measure::Unit unit = Measure::Unit::Volt;
            for (const CycleSnapshot &s : seen) {
                const Measure::Measurement m =
                    Measure::measureSnapshot(s)[std::size_t(pick.channel)][pick.quantity];
                if (!m.value)
                    continue;
                values << *m.value;
                sum += *m.value;
                low = std::min(low, *m.value);
                high = std::max(high, *m.value);
                unit = m.unit;
            }
            QVERIFY(!values.isEmpty());
            const double mean = sum / values.size();
            double squares = 0;
            for (double v : values)
                squares += (v - mean) * (v - mean);
            const auto shown = [&](double v) {
                Measure::Measurement m;
                m.value = v;
                m.unit = unit;
                return Measure::formatForDisplay(m, locale);
            };
            QCOMPARE(count(harness, pick.quantity, pick.channel), values.size());
            // Minimum and maximum are values themselves; mean and deviation are sums, whose
            // last bits depend on their order: within the rounding of four digits.
            QCOMPARE(cell(harness, pick.quantity, pick.channel, Figure::Minimum), shown(low));
            QCOMPARE(cell(harness, pick.quantity, pick.channel, Figure::Maximum), shown(high));
            const auto near = [](const QString &text, double v) {
                return std::abs(number(text) - v) <= 5.1e-4 * std::abs(v) + 1e-15;
            };
            const QString meanText = cell(harness, pick.quantity, pick.channel, Figure::Mean);
            QVERIFY2(near(meanText, mean), qPrintable(meanText + " " + shown(mean)));
            const double deviation = std::sqrt(squares / values.size());
            const QString deviationText =
                cell(harness, pick.quantity, pick.channel, Figure::Deviation);
            QVERIFY2(near(deviationText, deviation),
                     qPrintable(deviationText + " " + shown(deviation)));
        }
    }

    void statisticsReset_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Reset button") << "button";
        QTest::newRow("CH1 scale changed") << "scale";
        QTest::newRow("time base changed") << "timebase";
        QTest::newRow("replug") << "replug";
        // Settings sent from the program: every APPLY, and a console command that is no query
        // (here one the screen header never reports).
        QTest::newRow("generator APPLY") << "apply:btnGenApply";
        QTest::newRow("horizontal APPLY") << "apply:btnApplyHoriz";
        QTest::newRow("CH1 APPLY") << "apply:btnApplyVertCh1";
        QTest::newRow("CH2 APPLY") << "apply:btnApplyVertCh2";
        QTest::newRow("trigger APPLY") << "apply:btnTriggerApply";
        QTest::newRow("console setting") << "console";
    }
    void statisticsReset()
    {
        QFETCH(QString, how);
        WindowHarness harness;
        // Statistics over refreshes, not their pace: every 100 ms.
        harness.refreshFast();
        openPanel(harness);
        QTRY_VERIFY_WITH_TIMEOUT(count(harness, Quantity::Max, 0) >= 3, 12000);

        // The refreshes after the event: the only ones the statistics may hold.
        int after = 0;
        QString scaleAfter;
        auto counting =
            QObject::connect(feed(harness), &RefreshFeed::refreshed, [&](const CycleSnapshot &s) {
                if (how == QLatin1String("scale"))
                    after += s.header.ch1Scale == scaleAfter;
                else if (how == QLatin1String("timebase"))
                    after += s.header.scale == scaleAfter;
                else
                    ++after;
            });
        auto restored =
            QObject::connect(feed(harness), &RefreshFeed::linkRestored, [&after] { after = 0; });
        // Settings go out through the link's queue, where a refresh may pass them: the
        // statistics start again once they are sent, not when the button is clicked.
        auto sent =
            QObject::connect(feed(harness), &RefreshFeed::settingsSent, [&after] { after = 0; });
        if (how == QLatin1String("button")) {
            in<QPushButton>(harness, "btnResetStatistics")->click();
            QCOMPARE(count(harness, Quantity::Max, 0), 0);
        } else if (how == QLatin1String("scale")) {
            scaleAfter = QStringLiteral("2.00V");
            console(harness, QStringLiteral(":CH1:SCALe 2.00V"));
        } else if (how == QLatin1String("timebase")) {
            scaleAfter = QStringLiteral("1.0ms");
            console(harness, QStringLiteral(":HORIzontal:SCALe 1.0ms"));
        } else if (how.startsWith(QLatin1String("apply:"))) {
            // Every field set, so that the page sends all of its commands.
            harness.chooseStartValues();
            harness.widget<QPushButton>(how.mid(6))->click();
        } else if (how == QLatin1String("console")) {
            console(harness, QStringLiteral(":FUNCtion:FREQuency 2000"));
        } else {
            harness.instrument().replug();
        }
        QTRY_VERIFY_WITH_TIMEOUT(after >= 2, 12000);
        QCOMPARE(count(harness, Quantity::Max, 0), after);
        QCOMPARE(count(harness, Quantity::Mean, 1), after);
        QObject::disconnect(counting);
        QObject::disconnect(restored);
        QObject::disconnect(sent);
    }

    // While the picture is not live, the table, the trend and the cursor readout are greyed,
    // each with the reason in a line above; the next picture takes the marks away.
    void staleValuesAreMarkedWithTheReason()
    {
        WindowHarness harness;
        openPanel(harness);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(count(harness, Quantity::Max, 0) >= 1, 8000);
        const QStringList lines = {QStringLiteral("lblTableStale"), QStringLiteral("lblTrendStale"),
                                   QStringLiteral("lblCursorsStale")};
        auto *model = panel(harness)->tableModel();
        auto *trend = panel(harness)->findChild<MeasurementTrend *>();
        auto *readout = in<QLabel>(harness, "lblCursorDeltaT");
        QVERIFY(trend && readout);
        for (const QString &name : lines) {
            auto *line = panel(harness)->findChild<QLabel *>(name);
            QVERIFY2(line, qPrintable(name));
            QVERIFY2(line->isHidden(), qPrintable(name + QStringLiteral(" shown while live")));
        }
        QVERIFY(!model->isStale() && !trend->isStale() && readout->isEnabled());
        const QModelIndex cell = model->index(int(Quantity::Max), 1);
        QVERIFY(!model->data(cell, Qt::ForegroundRole).isValid());

        harness.model().setSilent(true);
        const QString why =
            QStringLiteral("Not live: The instrument does not answer - last picture, not live");
        for (const QString &name : lines) {
            auto *line = panel(harness)->findChild<QLabel *>(name);
            QTRY_VERIFY_WITH_TIMEOUT(line->isVisible(), 12000);
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), why, 8000);
            // Above its part.
            QWidget *part =
                name == QLatin1String("lblTableStale")
                    ? static_cast<QWidget *>(in<QTableView>(harness, "measurementTable"))
                : name == QLatin1String("lblTrendStale") ? static_cast<QWidget *>(trend)
                                                         : readout;
            QVERIFY2(line->mapTo(panel(harness), QPoint(0, 0)).y() <
                         part->mapTo(panel(harness), QPoint(0, 0)).y(),
                     qPrintable(name + QStringLiteral(" is not above its part")));
        }
        QVERIFY(model->isStale());
        QVERIFY(model->data(cell, Qt::ForegroundRole).isValid());
        QVERIFY(trend->isStale());
        QVERIFY2(!readout->isEnabled(), "the cursor readout is not greyed");

        harness.model().setSilent(false);
        for (const QString &name : lines)
            QTRY_VERIFY_WITH_TIMEOUT(panel(harness)->findChild<QLabel *>(name)->isHidden(), 12000);
        QVERIFY(!model->isStale() && !trend->isStale() && readout->isEnabled());
    }

    // A console query changes nothing: the statistics go on counting.
    void consoleQueryKeepsTheStatistics()
    {
        WindowHarness harness;
        openPanel(harness);
        QTRY_VERIFY_WITH_TIMEOUT(count(harness, Quantity::Max, 0) >= 2, 12000);
        const int before = count(harness, Quantity::Max, 0);
        console(harness, QStringLiteral(":FUNCtion:FREQuency?"));
        QTRY_VERIFY_WITH_TIMEOUT(
            harness.commands().contains(QStringLiteral(":FUNCtion:FREQuency?")), 3000);
        waitForRefreshes(harness, 1);
        QVERIFY2(count(harness, Quantity::Max, 0) > before,
                 qPrintable(QStringLiteral("count %1, before the query %2")
                                .arg(count(harness, Quantity::Max, 0))
                                .arg(before)));
    }

    void channelOffIsGreyedWithOff()
    {
        WindowHarness harness;
        openPanel(harness);
        console(harness, QStringLiteral(":CH2:DISPlay OFF"));
        QTRY_VERIFY_WITH_TIMEOUT(feed(harness)->last() &&
                                     feed(harness)->last()->header.ch2Disp == QLatin1String("OFF"),
                                 6000);
        QAbstractItemModel *model = table(harness);
        QCOMPARE(
            model->headerData(MeasurementTableModel::column(1, Figure::Current), Qt::Horizontal)
                .toString(),
            QStringLiteral("CH2 (off)"));
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            QCOMPARE(cell(harness, Quantity(q), 1, Figure::Current), QStringLiteral("(off)"));
            QCOMPARE(cell(harness, Quantity(q), 1, Figure::Current, Qt::ToolTipRole),
                     QStringLiteral("channel off"));
            const QModelIndex index =
                model->index(q, MeasurementTableModel::column(1, Figure::Current));
            QCOMPARE(model->data(index, Qt::ForegroundRole).value<QBrush>().color(),
                     QColor(128, 128, 128));
        }
        QVERIFY(std::abs(number(cell(harness, Quantity::Frequency, 0, Figure::Current)) - 1000) <=
                5);
    }

    // The math channel, while on, is a third group of columns after CH2's, under its name:
    // -CH1 measures as CH1 mirrored, a source that is off turns it off with the reason, and
    // off it leaves the table as it was.
    void mathChannelIsAThirdGroup()
    {
        WindowHarness harness;
        harness.refreshFast();
        openPanel(harness);
        QAbstractItemModel *model = table(harness);
        waitForRefreshes(harness, 1);
        QCOMPARE(model->columnCount(), 1 + 2 * MeasurementTableModel::kFiguresPerChannel);

        auto *math = harness.window().findChild<MathChannelSetting *>();
        QVERIFY(math);
        math->setOperation(Analysis::MathOperation::NegateCh1);
        const int mathCurrent = MeasurementTableModel::column(2, Figure::Current);
        QTRY_COMPARE_WITH_TIMEOUT(model->columnCount(),
                                  1 + 3 * MeasurementTableModel::kFiguresPerChannel, 6000);
        QCOMPARE(model->headerData(mathCurrent, Qt::Horizontal).toString(),
                 QStringLiteral("Math \u2212CH1"));
        waitForRefreshes(harness, 2);
        QCOMPARE(cell(harness, Quantity::PeakToPeak, 2, Figure::Current),
                 cell(harness, Quantity::PeakToPeak, 0, Figure::Current));
        // Timed on the mirrored edges: the same period within the edges' spread.
        const double ch1Frequency = number(cell(harness, Quantity::Frequency, 0, Figure::Current));
        const double mathFrequency = number(cell(harness, Quantity::Frequency, 2, Figure::Current));
        QVERIFY2(std::fabs(mathFrequency / ch1Frequency - 1) < 0.01,
                 qPrintable(
                     QStringLiteral("-CH1 %1 Hz, CH1 %2 Hz").arg(mathFrequency).arg(ch1Frequency)));
        const double ch1Max = number(cell(harness, Quantity::Max, 0, Figure::Current));
        const double mathMin = number(cell(harness, Quantity::Min, 2, Figure::Current));
        QVERIFY2(
            std::fabs(mathMin + ch1Max) < 1e-9,
            qPrintable(QStringLiteral("min of -CH1 %1, max of CH1 %2").arg(mathMin).arg(ch1Max)));
        QVERIFY2(count(harness, Quantity::Frequency, 2) >= 1, "the math channel has no statistics");

        console(harness, QStringLiteral(":CH1:DISPlay OFF"));
        QTRY_COMPARE_WITH_TIMEOUT(model->headerData(mathCurrent, Qt::Horizontal).toString(),
                                  QStringLiteral("Math \u2212CH1 (off)"), 6000);
        QCOMPARE(cell(harness, Quantity::Mean, 2, Figure::Current), QStringLiteral("(off)"));
        QCOMPARE(cell(harness, Quantity::Mean, 2, Figure::Current, Qt::ToolTipRole),
                 QStringLiteral("CH1: channel off"));

        math->setOperation(Analysis::MathOperation::Off);
        QTRY_COMPARE_WITH_TIMEOUT(model->columnCount(),
                                  1 + 2 * MeasurementTableModel::kFiguresPerChannel, 6000);
        QVERIFY(!panel(harness)->tableModel()->showsMath());
    }

    void copiesTheTableAsTabSeparatedText()
    {
        WindowHarness harness;
        openPanel(harness);
        waitForRefreshes(harness, 1);
        QAbstractItemModel *model = table(harness);
        const auto check = [model](const QString &text) {
            QVERIFY(text.endsWith(QLatin1Char('\n')));
            const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 1 + model->rowCount());
            const QStringList heading = lines.first().split(QLatin1Char('\t'));
            QCOMPARE(heading.size(), model->columnCount());
            for (int c = 0; c < model->columnCount(); ++c)
                QCOMPARE(heading.at(c), model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(); ++r) {
                const QStringList cells = lines.at(r + 1).split(QLatin1Char('\t'));
                QCOMPARE(cells.size(), model->columnCount());
                for (int c = 0; c < model->columnCount(); ++c)
                    QCOMPARE(cells.at(c), model->data(model->index(r, c)).toString());
            }
        };

        // Nothing runs the event loop between the copy and the check: the table is the one
        // copied.
        QApplication::clipboard()->clear();
        in<QPushButton>(harness, "btnCopy")->click();
        check(QApplication::clipboard()->text());
        QVERIFY(QApplication::clipboard()->text().startsWith(
            QStringLiteral("Measurement\tCH1\tCH1 mean\t")));

        // Ctrl+C with the keyboard in the table copies all of it, not one cell.
        auto *view = in<QTableView>(harness, "measurementTable");
        panel(harness)->activateWindow();
        view->setFocus();
        view->setCurrentIndex(model->index(3, 1));
        QApplication::clipboard()->clear();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        check(QApplication::clipboard()->text());
    }

    void trendGetsPointsAndAGapAcrossAReplug()
    {
        WindowHarness harness;
        openPanel(harness);
        in<QComboBox>(harness, "cbTrendChannel")->setCurrentIndex(1);
        in<QComboBox>(harness, "cbTrendQuantity")->setCurrentIndex(int(Quantity::Frequency));
        auto *trend = in<MeasurementTrend>(harness, "trend");
        const auto points = [trend] {
            int n = 0;
            for (QLineSeries *run : trend->runs())
                n += run->count();
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(points() >= 2, 8000);
        QCOMPARE(trend->runs().size(), 1);
        auto *axis = qobject_cast<QValueAxis *>(trend->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        // In hertz or kilohertz as the values' size asks for.
        QVERIFY2(axis->titleText() == QLatin1String("kHz") ||
                     axis->titleText() == QLatin1String("Hz"),
                 qPrintable(axis->titleText()));
        const double factor = axis->titleText() == QLatin1String("kHz") ? 1000 : 1;
        for (const QPointF &p : trend->runs().first()->points())
            QVERIFY2(std::abs(p.y() * factor - 1000) <= 5, qPrintable(QString::number(p.y())));

        bool lost = false;
        auto watch =
            QObject::connect(feed(harness), &RefreshFeed::linkLost, [&lost] { lost = true; });
        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(lost, 3000);
        const qint64 unplugged = QDateTime::currentMSecsSinceEpoch();
        QTest::qWait(1500);
        harness.instrument().plug();
        QTRY_VERIFY_WITH_TIMEOUT(trend->runs().size() == 2 && trend->runs().last()->count() >= 2,
                                 12000);
        QObject::disconnect(watch);
        const QLineSeries *before = trend->runs().first();
        const QLineSeries *after = trend->runs().last();
        QVERIFY(before->at(before->count() - 1).x() < qreal(unplugged));
        QVERIFY(after->at(0).x() > qreal(unplugged + 1000));
        // The vertical range holds the values, closely.
        for (const QLineSeries *run : {before, after}) {
            for (const QPointF &p : run->points())
                QVERIFY(axis->min() <= p.y() && p.y() <= axis->max());
        }
        QVERIFY((axis->max() - axis->min()) * factor < 50);

        // Closed for a while: nothing measured then, and the line breaks there too.
        panel(harness)->close();
        const qint64 closed = QDateTime::currentMSecsSinceEpoch();
        waitForRefreshes(harness, 2);
        harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(trend->runs().size() == 3 && trend->runs().last()->count() >= 2,
                                 8000);
        QVERIFY(trend->runs().at(1)->at(trend->runs().at(1)->count() - 1).x() < qreal(closed));
    }

    void cursorsMoveByMouseAndKeys()
    {
        WindowHarness harness;
        openPanel(harness);
        CursorOverlay *cursors = overlay(harness);
        QVERIFY(cursors);
        QVERIFY(cursors->isHidden());
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        QVERIFY(cursors->isVisible());
        CursorModel *model = cursors->model();
        QVERIFY(model->timeCursorsEnabled() && !model->levelCursorsEnabled());
        QCOMPARE(cursors->geometry(), screen(harness)->rect());

        // Away from a line the mouse reaches the display below.
        const int middle = cursors->height() / 2;
        QCOMPARE(screen(harness)->childAt(QPoint(cursors->width() / 2, middle)), nullptr);
        const int x1 = int(std::floor(cursors->lineAt(CursorModel::T1)));
        QCOMPARE(screen(harness)->childAt(QPoint(x1 + 2, middle)), cursors);

        // Dragged by the mouse, from two pixels beside its line.
        const QPoint to(x1 + 150, middle + 40);
        QTest::mousePress(cursors, Qt::LeftButton, {}, QPoint(x1 + 2, middle));
        QTest::mouseMove(cursors, QPoint(x1 + 70, middle + 10));
        QTest::mouseMove(cursors, to);
        QTest::mouseRelease(cursors, Qt::LeftButton, {}, to);
        const double expected =
            ScreenPicture::divisionsOfX(to.x() * double(ScreenPicture::kWidth) / cursors->width());
        QVERIFY2(std::abs(model->position(CursorModel::T1) - expected) < 1e-9,
                 qPrintable(QString::number(model->position(CursorModel::T1))));
        QCOMPARE(model->position(CursorModel::T2), 1.0);

        // The keys: the selected cursor moves by one sample, with Shift by ten.
        // (The panel took the keyboard when it opened; the user goes back to the main window.)
        QApplication::setActiveWindow(&harness.window());
        QTRY_COMPARE(QApplication::activeWindow(), &harness.window());
        cursors->setFocus();
        QVERIFY(cursors->hasFocus());
        QCOMPARE(cursors->selectedCursor(), CursorModel::T1);
        model->setPosition(CursorModel::T1, 0.0);
        QTest::keyClick(cursors, Qt::Key_Right);
        QCOMPARE(model->position(CursorModel::T1), 0.02);
        QTest::keyClick(cursors, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(model->position(CursorModel::T1), -0.18);
        // Tab selects the next cursor.
        QTest::keyClick(cursors, Qt::Key_Tab);
        QCOMPARE(cursors->selectedCursor(), CursorModel::T2);
        QTest::keyClick(cursors, Qt::Key_Right);
        QCOMPARE(model->position(CursorModel::T2), 1.02);
        QCOMPARE(model->position(CursorModel::T1), -0.18);
        // Not beyond the screen's edge.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(cursors, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(model->position(CursorModel::T2), 6.0);

        // The level cursors come in the cycle too, moved by Up and Down.
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(true);
        cursors->setFocus();
        QTest::keyClick(cursors, Qt::Key_Tab);
        QCOMPARE(cursors->selectedCursor(), CursorModel::V1);
        const double v1 = model->position(CursorModel::V1);
        QTest::keyClick(cursors, Qt::Key_Up);
        QCOMPARE(model->position(CursorModel::V1), v1 + 0.04);
        QTest::keyClick(cursors, Qt::Key_Tab);
        QCOMPARE(cursors->selectedCursor(), CursorModel::V2);
        // Past the last cursor, Tab leaves for the next control.
        QTest::keyClick(cursors, Qt::Key_Tab);
        QVERIFY(!cursors->hasFocus());

        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(false);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(false);
        QVERIFY(cursors->isHidden());
    }

    void cursorsReadTheCalibratorsPeriod()
    {
        WindowHarness harness;
        openPanel(harness);
        in<QComboBox>(harness, "cbCursorChannel")->setCurrentIndex(1);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(true);
        waitForRefreshes(harness, 1);
        CursorModel *model = overlay(harness)->model();

        // t1 on a rising edge of the calibrator, t2 one period (two divisions) later; the
        // level cursors on its two levels.
        const QByteArray ch2 = feed(harness)->last()->data2;
        int edge = -1;
        for (int i = 1; i < 600 && edge < 0; ++i) {
            if (qint8(ch2.at(4 + i - 1)) < 25 && qint8(ch2.at(4 + i)) >= 25)
                edge = i;
        }
        QVERIFY(edge > 0 && edge < 450);
        model->setPosition(CursorModel::T1, (edge - 300) / 50.0);
        model->setPosition(CursorModel::T2, (edge - 300) / 50.0 + 2);
        model->setPosition(CursorModel::V1, 0.0);
        model->setPosition(CursorModel::V2, 2.0);
        const auto readout = [&harness](const char *name) {
            return in<QLabel>(harness, name)->text();
        };
        QCOMPARE(readout("lblCursorDeltaT"), QStringLiteral("1.000 ms"));
        QCOMPARE(readout("lblCursorInverseDeltaT"), QStringLiteral("1.000 kHz"));
        QCOMPARE(readout("lblCursorV1"), QStringLiteral("0.000 V"));
        QCOMPARE(readout("lblCursorV2"), QStringLiteral("2.000 V"));
        QCOMPARE(readout("lblCursorDeltaV"), QStringLiteral("2.000 V"));

        // A slower time base: the cursors stay on the screen where they were, and read it.
        const double t1 = model->position(CursorModel::T1);
        console(harness, QStringLiteral(":HORIzontal:SCALe 1.0ms"));
        QTRY_VERIFY_WITH_TIMEOUT(feed(harness)->last()->header.scale == QLatin1String("1.0ms"),
                                 6000);
        QCOMPARE(model->position(CursorModel::T1), t1);
        QCOMPARE(readout("lblCursorDeltaT"), QStringLiteral("2.000 ms"));
        QCOMPARE(readout("lblCursorInverseDeltaT"), QStringLiteral("500.0 Hz"));
        // And CH1's scale for the levels.
        in<QComboBox>(harness, "cbCursorChannel")->setCurrentIndex(0);
        console(harness, QStringLiteral(":CH1:SCALe 500mV"));
        QTRY_VERIFY_WITH_TIMEOUT(feed(harness)->last()->header.ch1Scale == QLatin1String("500mV"),
                                 6000);
        QCOMPARE(readout("lblCursorDeltaV"), QStringLiteral("1.000 V"));
    }

    // The cursors go from the display when the window that holds their readout closes, and
    // come back as the switches were when it opens again; the switches and their kept values
    // stay the user's meanwhile.
    void cursorsGoWithTheWindow_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("level");
        QTest::newRow("time cursors") << true << false;
        QTest::newRow("level cursors") << false << true;
        QTest::newRow("both") << true << true;
    }
    void cursorsGoWithTheWindow()
    {
        QFETCH(bool, time);
        QFETCH(bool, level);
        WindowHarness harness;
        openPanel(harness);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(time);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(level);
        CursorOverlay *cursors = overlay(harness);
        CursorModel *model = cursors->model();
        QVERIFY2(cursors->isVisible(), "switched on: not drawn");
        const QStringList keptBefore = keptChoices();

        panel(harness)->close();
        QVERIFY2(cursors->isHidden(), "the window closed: the cursors are still drawn");
        QVERIFY(!model->timeCursorsEnabled() && !model->levelCursorsEnabled());
        QCOMPARE(in<QCheckBox>(harness, "chkTimeCursors")->isChecked(), time);
        QCOMPARE(in<QCheckBox>(harness, "chkLevelCursors")->isChecked(), level);
        QCOMPARE(keptChoices(), keptBefore);
        QCOMPARE(Settings::value(Settings::Keys::Measurements::timeCursors()).toBool(), time);
        QCOMPARE(Settings::value(Settings::Keys::Measurements::levelCursors()).toBool(), level);

        harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(panel(harness)));
        QVERIFY2(cursors->isVisible(), "opened again: the cursors are not back");
        QCOMPARE(model->timeCursorsEnabled(), time);
        QCOMPARE(model->levelCursorsEnabled(), level);
    }

    // Every cursor line is drawn in the cursors' own colour, time and level alike.
    void cursorsAreDrawnInTheirOwnColour()
    {
        WindowHarness harness;
        openPanel(harness);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(true);
        waitForRefreshes(harness, 1);
        CursorOverlay *cursors = overlay(harness);
        CursorModel *model = cursors->model();
        // Away from the traces' usual places, and from each other.
        model->setPosition(CursorModel::T1, -4.5);
        model->setPosition(CursorModel::V2, -3.5);
        const QImage shown = screen(harness)->grab().toImage();
        const int column = int(std::floor(cursors->lineAt(CursorModel::T1)));
        const int row = int(std::floor(cursors->lineAt(CursorModel::V2)));
        int down = 0, across = 0;
        for (int y = 0; y < shown.height(); ++y)
            down += shown.pixelColor(column, y) == DisplayColours::kCursor;
        for (int x = 0; x < shown.width(); ++x)
            across += shown.pixelColor(x, row) == DisplayColours::kCursor;
        // Dashed lines: a good part of the column and of the row.
        QVERIFY2(down > shown.height() / 4,
                 qPrintable(QStringLiteral("t1: %1 of %2").arg(down).arg(shown.height())));
        QVERIFY2(across > shown.width() / 4,
                 qPrintable(QStringLiteral("V2: %1 of %2").arg(across).arg(shown.width())));
        for (const QColor &other : {DisplayColours::kMath, DisplayColours::kChannel1,
                                    DisplayColours::kChannel2, QColor(Qt::white)})
            QVERIFY2(DisplayColours::kCursor != other, qPrintable(other.name()));
    }

    // The readout gives CH1's and CH2's value at each time cursor (the sample under it, at the
    // channel's scale), and the math channel's while it is on.
    void readoutGivesEachTraceAtTheTimeCursors()
    {
        WindowHarness harness;
        harness.refreshFast();
        openPanel(harness);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        waitForRefreshes(harness, 1);
        CursorModel *model = overlay(harness)->model();
        model->setPosition(CursorModel::T1, -1.0);
        model->setPosition(CursorModel::T2, 1.5);
        const QLocale here = panel(harness)->locale();
        // The sample under a cursor: 300 + 50 per division, a 25th of a division each unit.
        const auto expected = [&](const QByteArray &answer, const QString &scale, double place,
                                  double sign) {
            Measure::Measurement m;
            m.value = sign * qint8(answer.at(4 + 300 + int(std::lround(place * 50)))) *
                      *readVoltsPerDivision(scale) / 25;
            return Measure::formatForDisplay(m, here);
        };
        const auto text = [&harness](const char *name) {
            return in<QLabel>(harness, name)->text();
        };
        // Read in one go between two refreshes: the labels follow the feed's last refresh.
        const auto verifyChannels = [&] {
            const CycleSnapshot last = *feed(harness)->last();
            QCOMPARE(text("lblCursorCh1AtT1"), expected(last.data1, last.header.ch1Scale, -1, 1));
            QCOMPARE(text("lblCursorCh1AtT2"), expected(last.data1, last.header.ch1Scale, 1.5, 1));
            QCOMPARE(text("lblCursorCh2AtT1"), expected(last.data2, last.header.ch2Scale, -1, 1));
            QCOMPARE(text("lblCursorCh2AtT2"), expected(last.data2, last.header.ch2Scale, 1.5, 1));
        };
        verifyChannels();
        QVERIFY(in<QLabel>(harness, "lblCursorMathAtT1")->isHidden());

        auto *math = harness.window().findChild<MathChannelSetting *>();
        QVERIFY(math);
        math->setOperation(Analysis::MathOperation::NegateCh1);
        waitForRefreshes(harness, 1);
        QVERIFY2(in<QLabel>(harness, "lblCursorMathAtT1")->isVisible(), "no math row");
        QCOMPARE(text("lblCursorMathName"), QStringLiteral("Math \u2212CH1:"));
        {
            const CycleSnapshot last = *feed(harness)->last();
            QCOMPARE(text("lblCursorMathAtT1"), expected(last.data1, last.header.ch1Scale, -1, -1));
            QCOMPARE(text("lblCursorMathAtT2"),
                     expected(last.data1, last.header.ch1Scale, 1.5, -1));
        }
        verifyChannels();

        // A channel switched off says so, in place of a value.
        console(harness, QStringLiteral(":CH2:DISPlay OFF"));
        QTRY_VERIFY_WITH_TIMEOUT(feed(harness)->last()->header.ch2Disp == QLatin1String("OFF"),
                                 6000);
        QCOMPARE(text("lblCursorCh2AtT1"), Measure::noValueText());
        QCOMPARE(in<QLabel>(harness, "lblCursorCh2AtT1")->toolTip(), QStringLiteral("channel off"));

        math->setOperation(Analysis::MathOperation::Off);
        waitForRefreshes(harness, 1);
        QVERIFY(in<QLabel>(harness, "lblCursorMathAtT1")->isHidden());
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(false);
        QCOMPARE(text("lblCursorCh1AtT1"), Measure::noValueText());
        QCOMPARE(in<QLabel>(harness, "lblCursorCh1AtT1")->toolTip(),
                 QStringLiteral("time cursors off"));
    }

    void theDisplaysPictureStaysTheRefreshsWithCursorsOn()
    {
        WindowHarness harness;
        openPanel(harness);
        in<QCheckBox>(harness, "chkTimeCursors")->setChecked(true);
        in<QCheckBox>(harness, "chkLevelCursors")->setChecked(true);
        waitForRefreshes(harness, 2);
        const std::optional<CycleSnapshot> last = feed(harness)->last();
        const QImage drawn =
            drawScreenImage(last->header, last->hoffset, last->data1, last->data2).toImage();
        const QImage picture = screen(harness)->pixmap().toImage();
        QCOMPARE(picture.size(), drawn.size());
        QCOMPARE(picture.format(), drawn.format());
        QVERIFY(picture == drawn);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                            int(picture.sizeInBytes())),
                 QByteArray(reinterpret_cast<const char *>(drawn.constBits()),
                            int(drawn.sizeInBytes())));

        // What the screen shows has them, above the picture.
        const QImage shown = screen(harness)->grab().toImage();
        const int x = int(std::floor(overlay(harness)->lineAt(CursorModel::T1)));
        const QImage scaled = picture.scaled(shown.size());
        int differing = 0;
        for (int y = 100; y < shown.height() - 100; y += 10)
            differing += shown.pixelColor(x, y) != scaled.pixelColor(x, y);
        QVERIFY(differing > 20);
    }

    // The log as a user records it: the MISC page's button opens the window, "Record..."
    // asks for a file, a few refreshes go in as rows, "Stop" ends it; the status bar shows
    // the recording while it lasts.
    void recordsALogFromTheWindow()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        harness.widget<QToolBox>(QStringLiteral("toolBox"))->setCurrentIndex(4);
        auto *opener = harness.widget<QPushButton>(QStringLiteral("btnMeasurements"));
        QTRY_VERIFY(opener->isVisible());
        QTest::mouseClick(opener, Qt::LeftButton);
        QVERIFY(panel(harness));
        QVERIFY(QTest::qWaitForWindowExposed(panel(harness)));

        auto *record = in<QPushButton>(harness, "btnRecord");
        QVERIFY(record);
        QCOMPARE(record->text(), QStringLiteral("Record..."));
        auto *controller = panel(harness)->findChild<MeasurementLogController *>();
        QVERIFY(controller);
        const auto indicator = [&harness] {
            return harness.window().statusBar()->findChild<QLabel *>(
                QStringLiteral("recordingIndicator"));
        };
        QVERIFY(!indicator() || !indicator()->isVisible());

        // The button waits for the first good refresh (the head names the instrument).
        QTRY_VERIFY_WITH_TIMEOUT(record->isEnabled(), 8000);
        QTest::mouseClick(record, Qt::LeftButton);
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = window.findChild<QFileDialog *>(
                                      QStringLiteral("measurementLogFileDialog"))) &&
                                     dialog->isVisible(),
                                 3000);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("window.csv"));
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();
        QTRY_VERIFY(controller->isRecording());
        QCOMPARE(controller->path(), path);
        QCOMPARE(record->text(), QStringLiteral("Stop"));
        QVERIFY(indicator());
        QTRY_VERIFY(indicator()->isVisible());

        const int wanted = 3;
        QTRY_VERIFY_WITH_TIMEOUT(controller->rowCount() >= wanted, 4000 + 2500 * wanted);
        QVERIFY(indicator()->isVisible());
        QVERIFY2(indicator()->text().contains(QString::number(controller->rowCount())),
                 qPrintable(indicator()->text()));
        QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(!controller->isRecording());
        const int rows = controller->rowCount();
        QCOMPARE(record->text(), QStringLiteral("Record..."));
        QVERIFY(!indicator()->isVisible());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith('\n'));
        QVERIFY(!bytes.contains('\r'));
        QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        lines.removeLast();
        const QStringList names = MeasurementLogFormat::columnNames();
        const int header = int(lines.indexOf(names.join(QLatin1Char(','))));
        QVERIFY2(header > 0, "no header row after the comment lines");
        for (int i = 0; i < header; ++i)
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("# ")), qPrintable(lines.at(i)));
        const int timeColumn = int(names.indexOf(QStringLiteral("local_time")));
        QVERIFY(timeColumn >= 0);
        QList<QDateTime> times;
        for (const QString &line : lines.mid(header + 1)) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cells = line.split(QLatin1Char(','));
            QCOMPARE(cells.size(), names.size());
            const QDateTime when = QDateTime::fromString(cells.at(timeColumn), Qt::ISODateWithMs);
            QVERIFY2(when.isValid(), qPrintable(cells.at(timeColumn)));
            if (!times.isEmpty())
                QVERIFY2(when > times.constLast(), qPrintable(line));
            times << when;
        }
        QCOMPARE(times.size(), rows);
        QVERIFY(rows >= wanted);
    }

    // The trend's measurement and channel, the cursor switches and the readout's channel come
    // back in the next run, in either direction; without a settings file they are today's.
    void choicesAreKeptBetweenRuns()
    {
        const Choices defaults{Quantity::Frequency, 0, false, false, 0};
        const Choices first{Quantity::AcRms, 1, true, true, 1};
        const Choices second{Quantity::PeakToPeak, 0, false, true, 0};
        QFile::remove(QSettings().fileName());
        {
            WindowHarness harness;
            QVERIFY(!QFile::exists(QSettings().fileName()));
            openPanel(harness);
            compareChoices(harness, defaults);
            QVERIFY2(keptChoices().isEmpty(), qPrintable(keptChoices().join(' ')));
            choose(harness, first);
        }
        {
            WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {},
                                  WindowHarness::Kept::File);
            openPanel(harness);
            compareChoices(harness, first);
            choose(harness, second);
        }
        {
            WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {},
                                  WindowHarness::Kept::File);
            openPanel(harness);
            compareChoices(harness, second);
        }
        // Never a statistic nor an instrument's setting among them.
        QCOMPARE(keptChoices(), QStringList({"cursorChannel", "levelCursors", "timeCursors",
                                             "trendChannel", "trendQuantity"}));
    }

    // A kept value that is not one the window offers leaves the choice as it is at first.
    void wrongKeptChoicesAreIgnored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("unknown measurement") << "trendQuantity" << QVariant("loudness");
        QTest::newRow("a measurement's name, not its key") << "trendQuantity" << QVariant("RMS");
        QTest::newRow("trend channel 3") << "trendChannel" << QVariant("CH3");
        QTest::newRow("trend channel as a number") << "trendChannel" << QVariant(1);
        QTest::newRow("time cursors 'yes'") << "timeCursors" << QVariant("yes");
        QTest::newRow("level cursors as a list")
            << "levelCursors" << QVariant(QStringList{"a", "b"});
        QTest::newRow("readout channel empty") << "cursorChannel" << QVariant("");
        QTest::newRow("readout channel a list") << "cursorChannel" << QVariant(QStringList{"CH2"});
    }
    void wrongKeptChoicesAreIgnored()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFile::remove(QSettings().fileName());
        {
            QSettings settings;
            settings.setValue(QStringLiteral("measurementsWindow/") + key, value);
        }
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        openPanel(harness);
        compareChoices(harness, {Quantity::Frequency, 0, false, false, 0});
    }
};

QTEST_MAIN(MeasurementsWindowTest)
#include "tst_measurementswindow.moc"
