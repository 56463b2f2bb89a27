// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumwindow.h"
#include "ui_spectrumwindow.h"

#include "analysis/mathchannelsetting.h"
#include "analysis/spectrumcsv.h"
#include "analysis/spectrumplot.h"
#include "files/screenexport.h"
#include "measure/engineeringnotation.h"
#include "refresh/refreshfeed.h"
#include "settings/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeySequence>
#include <QTableView>

#include <algorithm>
#include <array>

using namespace Analysis;

namespace {

namespace Kept = Settings::Keys::Spectrum;
// The position here is also the index in the averaging list: the constructor fills the list in
// this order, and applyChoices() and keepChoices() index the array with the chosen row. The count
// 1 is shown as "Off".
const int kAveragingCounts[] = {1, 2, 4, 8, 16, 32, 64};
// Volts per division, kept as the data of the list's items. The list has one more item before
// them, with the value 0 for CH1's scale.
const double kMathScales[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};

// The picture's own colours: CH1 yellow, CH2 cyan; the math channel magenta.
const QColor kColours[kSpectrumSourceCount] = {QColor(255, 255, 0), QColor(0, 255, 255),
                                               QColor(255, 80, 255)};

// Whether each source is shown: CH1, CH2, the math channel.
std::array<Settings::Key, kSpectrumSourceCount> shownKeys()
{
    // The order must be that of SpectrumSource, as restoreChoices() and keepChoices() pair these
    // keys with the check boxes by index.
    return {Kept::showCh1(), Kept::showCh2(), Kept::showMath()};
}

std::optional<bool> keptSwitch(const Settings::Key &key)
{
    // A store may give a switch back as a boolean or as the text "true" or "false", so both are
    // read. Anything else, a missing value included, gives an empty result and the check box keeps
    // its default.
    const QVariant kept = Settings::value(key);
    if (kept.typeId() == QMetaType::Bool)
        return kept.toBool();
    const QString text = kept.typeId() == QMetaType::QString ? kept.toString() : QString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

SpectrumWindow::SpectrumWindow(RefreshFeed *feed, MathChannelSetting *math, QWidget *parent)
    : QWidget(parent, Qt::Tool), ui(new Ui::SpectrumWindow), m_feed(feed), m_math(math)
{
    ui->setupUi(this);
    hide();
    ui->plot->setAccessibleName(tr("Spectrum plot"));
    ui->spectrumTable->setAccessibleName(tr("Spectrum figures table"));
    // The window is the parent, so Qt deletes the exporter with it.
    m_export = new ScreenExport(this);
    connect(m_export, &ScreenExport::saved, this,
            [this](const QString &path) { ui->lblMessage->setText(tr("Saved %1").arg(path)); });

    // The items follow the enum's values, so a list index can be cast straight to a WindowKind and
    // back. The math list below is filled by the same rule.
    for (int w = 0; w < kWindowKindCount; ++w)
        ui->cbWindow->addItem(windowDisplayName(WindowKind(w)));
    ui->cbWindow->setCurrentIndex(int(WindowKind::Hann));
    for (int count : kAveragingCounts)
        ui->cbAveraging->addItem(count == 1 ? tr("Off") : tr("%1 refreshes").arg(count));
    for (int m = 0; m < kMathOperationCount; ++m)
        ui->cbMath->addItem(mathDisplayName(MathOperation(m)));
    ui->cbMath->setCurrentIndex(int(m_math->operation()));
    // The math channel's scale: CH1's, or one of the 1-2-5 steps.
    ui->cbMathScale->addItem(tr("CH1's scale"), 0.0);
    for (double step : kMathScales)
        ui->cbMathScale->addItem(Measure::engineeringText(step, QStringLiteral("V"), locale()) +
                                     QStringLiteral("/div"),
                                 step);
    const auto showMathScale = [this] {
        // A scale that is not among the items gives -1, and the list then shows its first item,
        // CH1's scale.
        const int index = ui->cbMathScale->findData(m_math->perDivision());
        ui->cbMathScale->setCurrentIndex(index < 0 ? 0 : index);
    };
    // Called before the list is connected, so showing the present scale does not write it back to
    // the setting.
    showMathScale();
    connect(ui->cbMathScale, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_math->setPerDivision(ui->cbMathScale->itemData(index).toDouble());
    });
    // The list and the setting update each other. This ends by itself, because a combo box emits
    // nothing when it is given the index it already has.
    connect(m_math, &MathChannelSetting::changed, this, showMathScale);

    m_model = new SpectrumTableModel(this);
    m_model->setLocale(locale());
    ui->spectrumTable->setModel(m_model);
    ui->spectrumTable->setSelectionMode(QAbstractItemView::NoSelection);
    // Columns fitted to their texts when the shown traces change, not on every refresh (fitting
    // measures every cell).
    // A value column is at least as wide as the longest text a figure takes, so a column that
    // starts with dashes has room for the values that follow.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        QTableView *table = ui->spectrumTable;
        table->resizeColumnsToContents();
        const int least =
            table->fontMetrics().horizontalAdvance(QStringLiteral("999.9 kHz, -100.00 dBV\u00b2")) +
            24;
        for (int column = 1; column < m_model->columnCount(); ++column)
            table->setColumnWidth(column, std::max(table->columnWidth(column), least));
    });
    ui->spectrumTable->verticalHeader()->hide();

    // These connections are made before restoreChoices() runs below, which is why that method
    // holds choicesChanged() off with m_restoring.
    for (QCheckBox *box : {ui->chkCh1, ui->chkCh2, ui->chkMath, ui->chkMaxHold})
        connect(box, &QCheckBox::toggled, this, &SpectrumWindow::choicesChanged);
    for (QComboBox *list : {ui->cbWindow, ui->cbUnits, ui->cbAveraging})
        connect(list, &QComboBox::currentIndexChanged, this, &SpectrumWindow::choicesChanged);
    // The math operation belongs to the shared setting, not to this window's kept choices. The
    // list just passes it on, and the handler of changed() below brings it back to the list and
    // the session.
    connect(ui->cbMath, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_math->setOperation(MathOperation(index)); });
    connect(m_math, &MathChannelSetting::changed, this, [this] {
        ui->cbMath->setCurrentIndex(int(m_math->operation()));
        // Turning the math channel on from the menu shows its spectrum.
        if (m_math->isOn() && !ui->chkMath->isChecked() && isVisible())
            ui->chkMath->setChecked(true);
        // Done even while the window is hidden, so that the session has the new operation and
        // scale when it is next shown.
        applyChoices();
        if (isVisible() && m_feed->last())
            analyse(*m_feed->last());
    });
    connect(ui->btnReset, &QPushButton::clicked, this, [this] {
        // The last refresh is analysed again right after the reset, so the plot shows a fresh
        // start at once instead of waiting for the next refresh.
        m_session.reset();
        if (m_feed->last())
            analyse(*m_feed->last());
    });
    connect(ui->plot, &SpectrumPlot::markerMoved, this, &SpectrumWindow::updateMarker);
    connect(ui->btnExportCsv, &QPushButton::clicked, this, &SpectrumWindow::exportCsv);
    // Ctrl+C anywhere in this window copies the whole table.
    auto *copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    const auto copyTable = [this] {
        QApplication::clipboard()->setText(m_model->toTabSeparated());
    };
    connect(copy, &QAction::triggered, this, copyTable);
    connect(ui->btnCopy, &QPushButton::clicked, this, copyTable);
    connect(ui->btnSaveImage, &QPushButton::clicked, this,
            [this] { m_export->saveImage(grab().toImage()); });

    connect(m_feed, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
        // A hidden window does no analysis. Refreshes that come meanwhile are missing from its
        // averages, and showEvent() takes up the last one.
        if (isVisible())
            analyse(snapshot);
    });
    // Another instrument, or the same after a while: its spectra start again.
    connect(m_feed, &RefreshFeed::linkRestored, this, [this] { m_session.reset(); });

    // Restoring changes the widgets without telling the session, so applyChoices() has to follow
    // to pass the result on.
    restoreChoices();
    applyChoices();
}

SpectrumWindow::~SpectrumWindow()
{
    // The ui object is a plain holder of pointers without a Qt parent, so it is deleted by hand;
    // the widgets belong to the window.
    delete ui;
}

SpectrumPlot *SpectrumWindow::plot() const
{
    return ui->plot;
}

QString SpectrumWindow::message() const
{
    return ui->lblMessage->text();
}

QString SpectrumWindow::markerText() const
{
    return ui->lblMarker->text();
}

void SpectrumWindow::open()
{
    // Showing a hidden window leads to showEvent(), which fills the plot. The two calls after it
    // bring a window that is already open to the front.
    show();
    raise();
    activateWindow();
}

void SpectrumWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window skipped the refreshes that came while it was hidden, so it catches up with the
    // last one, or says that it is waiting.
    if (m_feed->last())
        analyse(*m_feed->last());
    else
        ui->plot->clear(tr("Waiting for the first picture"));
}

void SpectrumWindow::setOffsetSource(OffsetSource source)
{
    // Takes effect at the next analyse(), which calls it with the channel numbers 1 and 2. Until a
    // source is set, the session treats the offsets as unknown.
    m_offsets = std::move(source);
}

void SpectrumWindow::choicesChanged()
{
    // While the kept choices are being put into the widgets, each change would otherwise save a
    // half restored set over the kept one.
    if (m_restoring)
        return;
    // The session must have the new choices before the last refresh is analysed again below.
    applyChoices();
    keepChoices();
    if (isVisible() && m_feed->last())
        analyse(*m_feed->last());
}

void SpectrumWindow::applyChoices()
{
    SpectrumChoices choices;
    // An index of -1, a list without a current item, counts as the first item; in the next line
    // this also keeps the array index from going negative.
    choices.window = WindowKind(std::max(0, ui->cbWindow->currentIndex()));
    choices.averaging = kAveragingCounts[std::max(0, ui->cbAveraging->currentIndex())];
    choices.shown = {ui->chkCh1->isChecked(), ui->chkCh2->isChecked(), ui->chkMath->isChecked()};
    choices.math = m_math->operation();
    choices.mathPerDivision = m_math->perDivision();
    m_session.setChoices(choices);
    // Item 1 of the units list is the RMS value, and any other index means dB. The same test is
    // used in present(), updateMarker(), exportCsv() and keepChoices(), so the order of the items
    // must not change alone.
    m_model->setLevelUnit(ui->cbUnits->currentIndex() == 1 ? SpectrumTableModel::LevelUnit::Rms
                                                           : SpectrumTableModel::LevelUnit::DbRms);
}

void SpectrumWindow::analyse(const CycleSnapshot &snapshot)
{
    // The offsets come before the update because they go into the trace values, and a changed
    // offset resets the averages that this refresh is then added to.
    if (m_offsets)
        m_session.setChannelOffsets(m_offsets(1), m_offsets(2));
    // A refresh from before is analysed on its own, and the averages start again after it:
    // they hold refreshes as they came.
    if (m_feed->showsPast() || m_showedPast)
        m_session.reset();
    // Remembered for the next call, so that the first live refresh after a past one starts afresh
    // too. For live, past, live, live, the second and third calls reset, and the fourth is
    // averaged with the third.
    m_showedPast = m_feed->showsPast();
    if (!m_session.update(snapshot)) {
        // Cleared before updateMarker() is called below, which reads it and then shows its hint;
        // exportCsv() also does nothing while it is false.
        m_haveSpectrum = false;
        ui->plot->clear(m_session.reason());
        ui->lblMessage->setText(m_session.reason());
        ui->lblBins->clear();
        m_model->clear();
        updateMarker();
        return;
    }
    m_haveSpectrum = true;
    present(m_session);
}

void SpectrumWindow::present(const SpectrumSession &session)
{
    const bool decibels = ui->cbUnits->currentIndex() != 1;
    std::vector<SpectrumPlot::Series> series;
    QStringList notes;
    // The traces of a refresh share one sample interval and one window, so the values of the last
    // trace drawn serve for the label.
    double binWidth = 0;
    double bandwidth = 0;
    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        const SpectrumSource source = SpectrumSource(s);
        if (!session.choices().shown[std::size_t(s)])
            continue;
        const SourceSpectrum &r = session.result(source);
        QString name = sourceName(source);
        if (source == SpectrumSource::Math)
            name += QLatin1Char(' ') + mathDisplayName(session.choices().math);
        if (!r.trace.valid()) {
            // A shown trace without values gives a note with its reason instead of a line, and the
            // other traces are still drawn.
            notes << name + QStringLiteral(": ") + reasonDisplayText(r.trace.reason);
            continue;
        }
        if (r.trace.clipped)
            notes << tr("%1: clipped").arg(name);
        if (source == SpectrumSource::Math && r.trace.positionIncluded)
            notes << tr("%1: position included").arg(name);
        // An empty vector hides the max hold. The session follows it whether or not the box is
        // ticked, so ticking it shows the highest levels since the last reset, not since the tick.
        SpectrumPlot::Series line{name, kColours[s], r.spectrum.rms,
                                  ui->chkMaxHold->isChecked() ? r.maxHold : std::vector<double>(),
                                  r.trace.unit};
        series.push_back(std::move(line));
        binWidth = r.spectrum.binWidth;
        bandwidth = r.figures.noiseBandwidth;
    }
    if (series.empty()) {
        // Each shown trace that could not be drawn has left a note, so having neither a line nor a
        // note means that no trace is chosen.
        ui->plot->clear(notes.isEmpty() ? tr("No trace chosen") : notes.join(QLatin1Char('\n')));
        ui->lblBins->clear();
    } else {
        ui->plot->setSeries(series, binWidth, decibels);
        ui->lblBins->setText(
            tr("Bin width %1, noise bandwidth %2 (%3)")
                .arg(Measure::engineeringText(binWidth, QStringLiteral("Hz"), locale()),
                     Measure::engineeringText(bandwidth, QStringLiteral("Hz"), locale()),
                     windowDisplayName(session.choices().window)));
    }
    // A refresh from before says so above the figures, as the other windows do.
    if (m_feed->showsPast() && m_feed->last())
        //: Above the spectrum while a refresh from before is shown; %1 is its time.
        notes.prepend(tr("Not live: a refresh from before, %1")
                          .arg(m_feed->last()->receivedAt.toString(
                              QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
    // Joined after the prepend above, so that the remark on a past refresh stands first.
    ui->lblMessage->setText(notes.join(QStringLiteral("; ")));
    m_model->setResults(session);
    // Needed on each refresh: the level under a resting marker changes, and setSeries() may have
    // moved the marker to the last bin without a signal.
    updateMarker();
}

void SpectrumWindow::updateMarker()
{
    const int bin = ui->plot->markerBin();
    // The plot keeps its marker bin when it is cleared, so the bin alone does not prove that there
    // is a spectrum to read.
    if (bin < 0 || !m_haveSpectrum) {
        ui->lblMarker->setText(tr("Marker: click or drag on the plot"));
        return;
    }
    const SpectrumTableModel::LevelUnit unit = ui->cbUnits->currentIndex() == 1
                                                   ? SpectrumTableModel::LevelUnit::Rms
                                                   : SpectrumTableModel::LevelUnit::DbRms;
    // The frequency is the bin's index times the bin width: bin 12 at 50 Hz per bin reads as 600
    // Hz. The levels of the shown traces follow it.
    QString text = tr("Marker: %1")
                       .arg(Measure::engineeringText(ui->plot->markerFrequency(),
                                                     QStringLiteral("Hz"), locale()));
    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        const SourceSpectrum &r = m_session.result(SpectrumSource(s));
        // A trace may be shown and yet have no spectrum, for instance when its channel is off. It
        // is left out, and the size check keeps the bin within the values that are read next.
        if (!m_session.choices().shown[std::size_t(s)] || r.spectrum.empty() ||
            std::size_t(bin) >= r.spectrum.rms.size())
            continue;
        text += QStringLiteral("   ") + sourceName(SpectrumSource(s)) + QLatin1Char(' ') +
                SpectrumTableModel::levelText(r.spectrum.rms[std::size_t(bin)], r.trace.unit, unit,
                                              locale());
    }
    ui->lblMarker->setText(text);
}

void SpectrumWindow::exportCsv()
{
    if (!m_haveSpectrum)
        return;
    // Goes into the CSV with the spectra; it is empty when the feed holds no refresh.
    const QString identity = m_feed->last() ? m_feed->last()->identity : QString();
    const SpectrumTableModel::LevelUnit unit = ui->cbUnits->currentIndex() == 1
                                                   ? SpectrumTableModel::LevelUnit::Rms
                                                   : SpectrumTableModel::LevelUnit::DbRms;
    // The session is passed rather than the table, so the export works from the spectra
    // themselves, with the levels in the unit chosen in the list.
    m_export->exportCsv(spectrumCsv(m_session, identity, unit));
}

void SpectrumWindow::restoreChoices()
{
    // Holds off choicesChanged(), which the widget changes below would otherwise call one by one.
    m_restoring = true;
    WindowKind window;
    const QVariant keptWindow = Settings::value(Kept::window());
    // The variable has no value of its own at first, so it is read just when windowFromKey() has
    // accepted the text. An unknown key leaves the list on the constructor's choice.
    if (keptWindow.typeId() == QMetaType::QString && windowFromKey(keptWindow.toString(), &window))
        ui->cbWindow->setCurrentIndex(int(window));
    // A text that is neither of the two units leaves the list as it is.
    const QString units = Settings::value(Kept::units()).toString();
    if (units == QLatin1String("vrms"))
        ui->cbUnits->setCurrentIndex(1);
    else if (units == QLatin1String("dbv"))
        ui->cbUnits->setCurrentIndex(0);
    bool ok = false;
    // If the kept value is no number, ok is false and the loop does not run. A number must be one
    // of the offered counts: 8 selects index 3, while 5 matches nothing and changes nothing.
    const int averaging = Settings::value(Kept::averaging()).toInt(&ok);
    for (int i = 0; ok && i < int(std::size(kAveragingCounts)); ++i) {
        if (kAveragingCounts[i] == averaging)
            ui->cbAveraging->setCurrentIndex(i);
    }
    if (const std::optional<bool> on = keptSwitch(Kept::maxHold()))
        ui->chkMaxHold->setChecked(*on);
    // In the order of SpectrumSource, to match shownKeys().
    QCheckBox *shown[kSpectrumSourceCount] = {ui->chkCh1, ui->chkCh2, ui->chkMath};
    const std::array<Settings::Key, kSpectrumSourceCount> shownKept = shownKeys();
    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        if (const std::optional<bool> on = keptSwitch(shownKept[s]))
            shown[s]->setChecked(*on);
    }
    // Signals count again from here. Nothing has been passed to the session yet; the constructor
    // does that next.
    m_restoring = false;
}

void SpectrumWindow::keepChoices() const
{
    // The window and the units are kept as texts and the averaging as its count, not as list
    // positions, so the kept values still hold if the items of a list move. The math operation and
    // scale are not kept here, as they belong to the shared setting.
    Settings::setValue(Kept::window(),
                       windowKey(WindowKind(std::max(0, ui->cbWindow->currentIndex()))));
    Settings::setValue(Kept::units(), ui->cbUnits->currentIndex() == 1 ? QStringLiteral("vrms")
                                                                       : QStringLiteral("dbv"));
    Settings::setValue(Kept::averaging(),
                       kAveragingCounts[std::max(0, ui->cbAveraging->currentIndex())]);
    Settings::setValue(Kept::maxHold(), ui->chkMaxHold->isChecked());
    const bool shown[kSpectrumSourceCount] = {ui->chkCh1->isChecked(), ui->chkCh2->isChecked(),
                                              ui->chkMath->isChecked()};
    const std::array<Settings::Key, kSpectrumSourceCount> shownKept = shownKeys();
    for (int s = 0; s < kSpectrumSourceCount; ++s)
        Settings::setValue(shownKept[s], shown[s]);
}
