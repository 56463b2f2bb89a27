// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "measure/cursorreadout.h"
#include "measure/measurements.h"
#include "measure/measurementstatistics.h"
#include "measurewindow/trendhistory.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

#include <array>

class CursorModel;
class LivenessWatch;
class QLabel;
class MeasurementTableModel;
class QPushButton;
class RefreshFeed;

namespace Ui {
class MeasurementsWindow;
}

// The Measurements window: a tool window beside the main window with the table of every
// measurement of both channels and their statistics, the trend of one of them, and the
// switches and readout of the cursors. It measures the refreshes the feed hands on only while
// it is shown; closed, it costs nothing per refresh.
class MeasurementsWindow : public QWidget
{
    Q_OBJECT

public:
    // `cursors` is the model the overlays over the display draw; `parent` the main window,
    // beside which this window stays.
    MeasurementsWindow(RefreshFeed *feed, CursorModel *cursors, QWidget *parent);
    ~MeasurementsWindow() override;

    // Shows the window (or brings it to the front) with the last refresh measured.
    void open();

    // "Record...": the measurement log's button, wired by whoever owns the log.
    QPushButton *recordButton() const;
    MeasurementTableModel *tableModel() const { return m_model; }
    // The table as tab-separated text; the Copy button and Ctrl+C put it on the clipboard.
    void copyTable();
    // While the picture is not live, the table, the cursor readout and the trend are greyed,
    // each with the mark's title and reason in a line above it.
    void followLiveness(const LivenessWatch *liveness);
    // Where the math channel's measurements come from: none while it is off (then the table
    // has CH1 and CH2 only). Asked on every refresh the window measures.
    using MathSource =
        std::function<std::optional<Measure::NamedMeasurements>(const CycleSnapshot &)>;
    void setMathSource(MathSource source) { m_mathSource = std::move(source); }
    // Where the cursors' readout takes the math channel's values: none while it is off (then
    // it reads CH1 and CH2 only).
    using MathTraceSource = std::function<std::optional<CursorTrace>(const CycleSnapshot &)>;
    void setMathTraceSource(MathTraceSource source);
    // Statistics gathered elsewhere (over a recording's refreshes) shown in place of the
    // window's own, with the line that says what they cover. Only refreshes from before are
    // handed on then, and they add nothing to them.
    void showStatistics(const Measure::MeasurementStatistics &statistics, const QString &note);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void measure(const CycleSnapshot &snapshot);
    void fitColumns();
    void fitScreen();
    void resetStatistics();
    void showStatisticsNote();
    void selectTrend();
    void updateReadout();
    void buildTraceReadout();
    // The cursors are drawn while this window, which holds their readout, is open: then as its
    // switches say, closed never (the switches keep the user's choice for the next opening).
    void followSwitches(bool open);
    void restoreChoices();
    void showStale(bool stale, const QString &why);
    // The lines say "not live" while the liveness watch does, or while the refresh shown is
    // one from before.
    void updateStale();

    Ui::MeasurementsWindow *ui;
    RefreshFeed *m_feed;
    CursorModel *m_cursors;
    MathSource m_mathSource;
    MathTraceSource m_mathTraceSource;
    // Each trace's value at the two time cursors: CH1, CH2, the math channel.
    struct TraceRow
    {
        QLabel *name;
        QLabel *atT1;
        QLabel *atT2;
    };
    std::array<TraceRow, 3> m_traceRows{};
    bool m_settingCursors = false; // set while the switches set the cursors
    Measure::MeasurementStatistics m_statistics;
    MeasurementTableModel *m_model;
    TrendHistory m_history;
    // The refresh last measured, so that reopening the window does not count it twice.
    QDateTime m_lastMeasured;
    QDateTime m_statisticsSince;
    // The lines above the table, the trend and the cursor readout while the picture is stale.
    QList<QLabel *> m_staleLines;
    const LivenessWatch *m_liveness = nullptr;
    bool m_showedPast = false;
};
