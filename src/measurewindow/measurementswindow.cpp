// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurewindow/measurementswindow.h"
#include "ui_measurementswindow.h"

#include "measurewindow/measurementtablemodel.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "screen/cursormodel.h"
#include "settings/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// What a window manager's title bar and borders take, at most, around the window.
constexpr QSize kFrameAllowance(16, 48);
// On a low screen the table keeps at least these rows in view and scrolls to the others.
constexpr int kFewestRows = 6;

// The window's choices are kept under its own name (Settings::Keys::Measurements); a kept value
// of the wrong kind is ignored and the choice stays as the form has it.
namespace Kept = Settings::Keys::Measurements;

QString keptText(const Settings::Key &key)
{
    const QVariant kept = Settings::value(key);
    return kept.typeId() == QMetaType::QString ? kept.toString() : QString();
}

// Only "true" or "false" (as the file holds them) count.
std::optional<bool> keptSwitch(const Settings::Key &key)
{
    const QVariant kept = Settings::value(key);
    if (kept.typeId() == QMetaType::Bool)
        return kept.toBool();
    const QString text = keptText(key);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// A kept item of a list by its text; the list keeps its own where none matches.
void restoreItem(QComboBox *list, const Settings::Key &key)
{
    const QString text = keptText(key);
    const int index = text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        list->setCurrentIndex(index);
}

void restoreSwitch(QCheckBox *box, const Settings::Key &key)
{
    if (const std::optional<bool> on = keptSwitch(key))
        box->setChecked(*on);
}

} // namespace

MeasurementsWindow::MeasurementsWindow(RefreshFeed *feed, CursorModel *cursors, QWidget *parent)
    : QWidget(parent, Qt::Tool), ui(new Ui::MeasurementsWindow), m_feed(feed), m_cursors(cursors)
{
    ui->setupUi(this);
    hide();

    m_model = new MeasurementTableModel(&m_statistics, this);
    m_model->setLocale(locale());
    ui->measurementTable->setModel(m_model);
    ui->measurementTable->setAccessibleName(tr("Measurements table"));
    ui->measurementTable->setSelectionMode(QAbstractItemView::NoSelection);
    ui->measurementTable->horizontalHeader()->setStretchLastSection(false);
    fitColumns();
    // Compact rows, every one of them in view.
    QHeaderView *rows = ui->measurementTable->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 8);
    ui->measurementTable->setMinimumHeight(rows->defaultSectionSize() * Measure::kQuantityCount +
                                           2 * fontMetrics().height() + 24);
    fitScreen();

    ui->trend->setHistory(&m_history);
    for (int q = 0; q < Measure::kQuantityCount; ++q)
        ui->cbTrendQuantity->addItem(Measure::quantityDisplayName(Measure::Quantity(q)));
    ui->cbTrendQuantity->setCurrentIndex(int(Measure::Quantity::Frequency));

    // Ctrl+C anywhere in this window, the table included, copies the whole table.
    auto *copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &MeasurementsWindow::copyTable);
    connect(ui->btnCopy, &QPushButton::clicked, this, &MeasurementsWindow::copyTable);
    connect(ui->btnResetStatistics, &QPushButton::clicked, this,
            &MeasurementsWindow::resetStatistics);

    connect(m_feed, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
        // A refresh from before says so, and the live one again once it is back.
        if (m_liveness && (m_feed->showsPast() || m_showedPast))
            updateStale();
        if (isVisible())
            measure(snapshot);
    });
    connect(m_feed, &RefreshFeed::linkLost, this, [this] {
        if (!isVisible())
            return;
        m_history.appendGap(QDateTime::currentMSecsSinceEpoch());
        ui->trend->follow();
    });
    // Another instrument, or the same one after a while: its values start new statistics.
    connect(m_feed, &RefreshFeed::linkRestored, this, [this] { resetStatistics(); });
    // New settings sent to the instrument (a page's APPLY, a console command): values from
    // before and after them are not averaged together.
    connect(m_feed, &RefreshFeed::settingsSent, this, [this] { resetStatistics(); });

    connect(ui->cbTrendQuantity, &QComboBox::currentIndexChanged, this,
            &MeasurementsWindow::selectTrend);
    connect(ui->cbTrendChannel, &QComboBox::currentIndexChanged, this,
            &MeasurementsWindow::selectTrend);
    selectTrend();

    buildTraceReadout();
    connect(ui->chkTimeCursors, &QCheckBox::toggled, this, [this] { followSwitches(isVisible()); });
    connect(ui->chkLevelCursors, &QCheckBox::toggled, this,
            [this] { followSwitches(isVisible()); });
    connect(m_cursors, &CursorModel::enabledChanged, this, [this] {
        // Cursors switched from elsewhere show on the switches; the switches' own setting of
        // them (on opening and closing) leaves the user's choice there as it is.
        if (!m_settingCursors) {
            ui->chkTimeCursors->setChecked(m_cursors->timeCursorsEnabled());
            ui->chkLevelCursors->setChecked(m_cursors->levelCursorsEnabled());
        }
        updateReadout();
    });
    connect(m_cursors, &CursorModel::positionChanged, this, &MeasurementsWindow::updateReadout);
    connect(ui->cbCursorChannel, &QComboBox::currentIndexChanged, this,
            &MeasurementsWindow::updateReadout);
    restoreChoices();
    updateReadout();
    showStatisticsNote();
}

MeasurementsWindow::~MeasurementsWindow()
{
    delete ui;
}

QPushButton *MeasurementsWindow::recordButton() const
{
    return ui->btnRecord;
}

void MeasurementsWindow::open()
{
    show();
    raise();
    activateWindow();
}

void MeasurementsWindow::followSwitches(bool open)
{
    m_settingCursors = true;
    m_cursors->setTimeCursorsEnabled(open && ui->chkTimeCursors->isChecked());
    m_cursors->setLevelCursorsEnabled(open && ui->chkLevelCursors->isChecked());
    m_settingCursors = false;
}

void MeasurementsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Not when the window manager shows it again after a minimise: it was never closed.
    if (!event->spontaneous())
        followSwitches(true);
    // Closed, nothing was measured: the last refresh is measured now, once.
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (last && last->receivedAt != m_lastMeasured)
        measure(*last);
}

void MeasurementsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Closed: the cursors go from the display with their readout. (Minimised, they stay.)
    if (!event->spontaneous())
        followSwitches(false);
    // The refreshes while closed are not measured: the trend's line breaks here.
    if (!m_history.isEmpty() && !m_history.newest().gap) {
        m_history.appendGap(QDateTime::currentMSecsSinceEpoch());
        ui->trend->follow();
    }
}

void MeasurementsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        m_model->setLocale(locale());
    QWidget::changeEvent(event);
}

void MeasurementsWindow::measure(const CycleSnapshot &snapshot)
{
    m_lastMeasured = snapshot.receivedAt;
    const std::array<Measure::ChannelMeasurements, 2> values = Measure::measureSnapshot(snapshot);
    const std::optional<Measure::NamedMeasurements> math =
        m_mathSource ? m_mathSource(snapshot) : std::nullopt;
    if (m_feed->showsPast()) {
        // A refresh from before, shown again: its values, but the statistics and the trend
        // stay those of the refreshes as they came.
        m_model->setMeasurements(values, math ? &*math : nullptr);
        updateReadout();
        return;
    }
    const bool fresh = m_statistics.refreshCount() == 0;
    const bool groupsChange = math.has_value() != m_model->showsMath();
    m_statistics.add(snapshot, values, math ? &*math : nullptr);
    m_model->setMeasurements(values, math ? &*math : nullptr);
    if (fresh || groupsChange || m_statistics.lastAddReset()) {
        m_statisticsSince = snapshot.receivedAt;
        fitColumns();
    }
    showStatisticsNote();

    m_history.append(snapshot.receivedAt.toMSecsSinceEpoch(), values);
    m_history.dropOld();
    ui->trend->follow();
    updateReadout();
}

// Columns as wide as their texts, and at least as a usual value ("-888.8 mV") needs. Done when
// the units may change rather than on every refresh: sizing columns to their contents measures
// every cell.
void MeasurementsWindow::fitColumns()
{
    // (Public in the item view, protected in the table view.)
    QAbstractItemView *view = ui->measurementTable;
    QHeaderView *columns = ui->measurementTable->horizontalHeader();
    const QFontMetrics cells = view->fontMetrics();
    const QFontMetrics headings = columns->fontMetrics();
    const int padding = cells.horizontalAdvance(QLatin1Char('M'));
    const int usual = cells.horizontalAdvance(QStringLiteral("< -888.8 mV")) + padding;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool count = c > 0 && (c - 1) % MeasurementTableModel::kFiguresPerChannel ==
                                        MeasurementTableModel::Count;
        const int heading =
            headings.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) +
            2 * padding;
        const int fit = std::max(view->sizeHintForColumn(c), heading);
        columns->resizeSection(c, std::max(c == 0 || count ? 0 : usual, fit));
    }
}

// On a screen too low for every row of the table and the trend below it (a 1366 x 768
// laptop), the table gives up rows and scrolls; the window is no larger than the screen.
void MeasurementsWindow::fitScreen()
{
    const QScreen *here = parentWidget() ? parentWidget()->screen() : screen();
    if (!here)
        return;
    const QRect available = here->availableGeometry();
    const int roomHeight = available.height() - kFrameAllowance.height();
    const int roomWidth = available.width() - kFrameAllowance.width();
    const int tooTall = minimumSizeHint().height() - roomHeight;
    if (tooTall > 0) {
        QTableView *table = ui->measurementTable;
        const int fewest = table->verticalHeader()->defaultSectionSize() * kFewestRows +
                           table->horizontalHeader()->sizeHint().height() + 4;
        table->setMinimumHeight(std::max(fewest, table->minimumHeight() - tooTall));
    }
    resize(std::min(width(), roomWidth), std::min(height(), roomHeight));
}

void MeasurementsWindow::resetStatistics()
{
    m_statistics.reset();
    m_statisticsSince = QDateTime();
    m_model->statisticsChanged();
    showStatisticsNote();
}

void MeasurementsWindow::showStatistics(const Measure::MeasurementStatistics &statistics,
                                        const QString &note)
{
    m_statistics = statistics;
    m_model->statisticsChanged();
    fitColumns();
    ui->lblStatistics->setText(note);
}

void MeasurementsWindow::showStatisticsNote()
{
    const long long refreshes = m_statistics.refreshCount();
    if (refreshes == 0) {
        ui->lblStatistics->setText(tr("Statistics: no refresh since the last reset"));
        return;
    }
    const QString since = m_statisticsSince.time().toString(QStringLiteral("HH:mm:ss"));
    ui->lblStatistics->setText(
        refreshes == 1
            ? tr("Statistics over 1 refresh since %1").arg(since)
            : tr("Statistics over %1 refreshes since %2").arg(locale().toString(refreshes), since));
}

void MeasurementsWindow::followLiveness(const LivenessWatch *liveness)
{
    if (m_staleLines.isEmpty()) {
        // One line above each part: the table, the trend and the cursor readout.
        const auto line = [this](const QString &name) {
            auto *label = new QLabel(this);
            label->setObjectName(name);
            label->setStyleSheet(QStringLiteral("color: rgb(229, 57, 53); font-weight: bold;"));
            label->setWordWrap(true);
            label->hide();
            m_staleLines.append(label);
            return label;
        };
        ui->layoutWindow->insertWidget(0, line(QStringLiteral("lblTableStale")));
        ui->layoutTrend->insertWidget(0, line(QStringLiteral("lblTrendStale")));
        QVBoxLayout *cursors = ui->layoutCursors;
        for (int i = 0; i < cursors->count(); ++i) {
            if (cursors->itemAt(i)->layout() == ui->layoutReadout) {
                cursors->insertWidget(i, line(QStringLiteral("lblCursorsStale")));
                break;
            }
        }
    }
    m_liveness = liveness;
    connect(liveness, &LivenessWatch::changed, this, &MeasurementsWindow::updateStale);
    updateStale();
}

void MeasurementsWindow::updateStale()
{
    m_showedPast = m_feed->showsPast() && m_feed->last();
    if (m_showedPast) {
        //: Above the table while a refresh from before is shown; %1 is its time.
        showStale(true, tr("Not live: a refresh from before, %1")
                            .arg(m_feed->last()->receivedAt.toString(
                                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
        return;
    }
    if (m_liveness)
        showStale(m_liveness->isStale(),
                  m_liveness->title() + QStringLiteral(": ") + m_liveness->note());
}

void MeasurementsWindow::showStale(bool stale, const QString &why)
{
    for (QLabel *line : std::as_const(m_staleLines)) {
        line->setText(why);
        line->setVisible(stale);
    }
    m_model->setStale(stale);
    // Greyed, and still readable and copyable.
    ui->trend->setStale(stale);
    for (QWidget *part :
         {static_cast<QWidget *>(ui->lblCursorT1), static_cast<QWidget *>(ui->lblCursorT2),
          static_cast<QWidget *>(ui->lblCursorDeltaT),
          static_cast<QWidget *>(ui->lblCursorInverseDeltaT),
          static_cast<QWidget *>(ui->lblCursorV1), static_cast<QWidget *>(ui->lblCursorV2),
          static_cast<QWidget *>(ui->lblCursorDeltaV)})
        part->setEnabled(!stale);
}

void MeasurementsWindow::copyTable()
{
    QApplication::clipboard()->setText(m_model->toTabSeparated(), QClipboard::Clipboard);
}

void MeasurementsWindow::selectTrend()
{
    ui->trend->select(ui->cbTrendChannel->currentIndex(),
                      Measure::Quantity(ui->cbTrendQuantity->currentIndex()));
    ui->trend->rebuild();
}

// The choices of an earlier run come back when the window is built; from then on each change
// is kept at once. The statistics and the instrument's settings are never kept.
void MeasurementsWindow::restoreChoices()
{
    const QString key = keptText(Kept::trendQuantity());
    for (int q = 0; q < Measure::kQuantityCount && !key.isEmpty(); ++q) {
        if (Measure::quantityKey(Measure::Quantity(q)) == key)
            ui->cbTrendQuantity->setCurrentIndex(q);
    }
    restoreItem(ui->cbTrendChannel, Kept::trendChannel());
    restoreSwitch(ui->chkTimeCursors, Kept::timeCursors());
    restoreSwitch(ui->chkLevelCursors, Kept::levelCursors());
    restoreItem(ui->cbCursorChannel, Kept::cursorChannel());

    connect(ui->cbTrendQuantity, &QComboBox::currentIndexChanged, this, [](int q) {
        Settings::setValue(Kept::trendQuantity(), Measure::quantityKey(Measure::Quantity(q)));
    });
    connect(ui->cbTrendChannel, &QComboBox::currentTextChanged, this,
            [](const QString &text) { Settings::setValue(Kept::trendChannel(), text); });
    connect(ui->cbCursorChannel, &QComboBox::currentTextChanged, this,
            [](const QString &text) { Settings::setValue(Kept::cursorChannel(), text); });
    connect(ui->chkTimeCursors, &QCheckBox::toggled, this,
            [](bool on) { Settings::setValue(Kept::timeCursors(), on); });
    connect(ui->chkLevelCursors, &QCheckBox::toggled, this,
            [](bool on) { Settings::setValue(Kept::levelCursors(), on); });
}

void MeasurementsWindow::updateReadout()
{
    CursorPlaces places;
    places.timeOn = m_cursors->timeCursorsEnabled();
    places.levelOn = m_cursors->levelCursorsEnabled();
    places.t1 = m_cursors->position(CursorModel::T1);
    places.t2 = m_cursors->position(CursorModel::T2);
    places.v1 = m_cursors->position(CursorModel::V1);
    places.v2 = m_cursors->position(CursorModel::V2);
    const std::optional<CycleSnapshot> &last = m_feed->last();
    const int channel = ui->cbCursorChannel->currentIndex();
    // Before the first refresh no text is known: the places read in divisions.
    const QString timebase = last ? last->header.scale : QString();
    const QString scale =
        last ? (channel == 0 ? last->header.ch1Scale : last->header.ch2Scale) : QString();
    const CursorReadout readout = readCursors(places, timebase, scale);

    const QLocale here = locale();
    const auto show = [&here](QLabel *label, const Measure::Measurement &m) {
        label->setText(Measure::formatForDisplay(m, here));
        label->setToolTip(m.value ? QString() : m.reason);
    };
    show(ui->lblCursorT1, readout.t1);
    show(ui->lblCursorT2, readout.t2);
    show(ui->lblCursorDeltaT, readout.deltaT);
    show(ui->lblCursorInverseDeltaT, readout.inverseDeltaT);
    show(ui->lblCursorV1, readout.v1);
    show(ui->lblCursorV2, readout.v2);
    show(ui->lblCursorDeltaV, readout.deltaV);

    // Each trace at the time cursors: CH1, CH2, and the math channel while it is on.
    std::array<std::optional<CursorTrace>, 3> traces;
    const QString scales[2] = {last ? last->header.ch1Scale : QString(),
                               last ? last->header.ch2Scale : QString()};
    for (int c = 0; c < 2; ++c) {
        const QString name = QStringLiteral("CH%1").arg(c + 1);
        if (last)
            traces[std::size_t(c)] =
                channelCursorTrace(name, c == 0 ? last->data1 : last->data2,
                                   c == 0 ? last->header.ch1Disp : last->header.ch2Disp, scales[c]);
        else
            traces[std::size_t(c)] =
                CursorTrace{name, {}, Measure::Unit::Volt, tr("no refresh yet")};
    }
    if (last && m_mathTraceSource)
        traces[2] = m_mathTraceSource(*last);
    for (std::size_t r = 0; r < traces.size(); ++r) {
        const TraceRow &row = m_traceRows[r];
        const bool shown = traces[r].has_value();
        row.name->setVisible(shown);
        row.atT1->setVisible(shown);
        row.atT2->setVisible(shown);
        if (!shown)
            continue;
        row.name->setText(traces[r]->name + QLatin1Char(':'));
        //: A screen reader's name of a value in the cursors' readout; %1 is a trace ("CH1").
        row.atT1->setAccessibleName(tr("%1 at t1").arg(traces[r]->name));
        row.atT2->setAccessibleName(tr("%1 at t2").arg(traces[r]->name));
        show(row.atT1, traceAtCursor(*traces[r], places.timeOn, places.t1));
        show(row.atT2, traceAtCursor(*traces[r], places.timeOn, places.t2));
    }
}

void MeasurementsWindow::setMathTraceSource(MathTraceSource source)
{
    m_mathTraceSource = std::move(source);
    updateReadout();
}

// Below the cursors' places: a row per trace, its value at t1 and at t2.
void MeasurementsWindow::buildTraceReadout()
{
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("layoutTraceReadout"));
    const auto heading = [this](const QString &text, const QString &name) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    //: Columns of the cursors' readout: each trace's value at the time cursor t1 and t2.
    grid->addWidget(heading(tr("at t1"), QStringLiteral("lblCursorAtT1Heading")), 0, 1);
    grid->addWidget(heading(tr("at t2"), QStringLiteral("lblCursorAtT2Heading")), 0, 2);
    const char *const keys[3] = {"Ch1", "Ch2", "Math"};
    for (int r = 0; r < 3; ++r) {
        const QString key = QLatin1String(keys[r]);
        TraceRow &row = m_traceRows[std::size_t(r)];
        row.name = new QLabel(this);
        row.name->setObjectName(QStringLiteral("lblCursor%1Name").arg(key));
        row.atT1 = heading(Measure::noValueText(), QStringLiteral("lblCursor%1AtT1").arg(key));
        row.atT2 = heading(Measure::noValueText(), QStringLiteral("lblCursor%1AtT2").arg(key));
        for (QLabel *value : {row.atT1, row.atT2})
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Named from the start: the math row's name label stays empty until it is first on.
        const QString trace = r < 2 ? QStringLiteral("CH%1").arg(r + 1) : tr("Math");
        row.atT1->setAccessibleName(tr("%1 at t1").arg(trace));
        row.atT2->setAccessibleName(tr("%1 at t2").arg(trace));
        grid->addWidget(row.name, r + 1, 0);
        grid->addWidget(row.atT1, r + 1, 1);
        grid->addWidget(row.atT2, r + 1, 2);
    }
    ui->layoutCursors->insertLayout(ui->layoutCursors->indexOf(ui->layoutReadout) + 1, grid);
}
