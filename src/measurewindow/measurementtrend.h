// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measure/measurements.h"
#include "measurewindow/slidingextremes.h"
#include "measurewindow/trendhistory.h"

#include <QList>
#include <QWidget>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The trend: one measurement of one channel over the last ten minutes of refreshes, as a line
// with time across and the measurement's unit up. A refresh where the value was not
// measurable, and a gap in the history (the link lost, the panel closed), break the line:
// each unbroken run of values is a series of its own, since a line series cannot skip a
// point. A new refresh adds one point; points older than ten minutes leave from the front;
// the vertical range follows the values shown.
class MeasurementTrend : public QWidget
{
    Q_OBJECT

public:
    explicit MeasurementTrend(QWidget *parent = nullptr);

    // What the trend draws from; it outlives the trend.
    void setHistory(const TrendHistory *history) { m_history = history; }
    // Shows `quantity` of `channel` (0 or 1) from the whole history.
    void select(int channel, Measure::Quantity quantity);
    // Takes the history's newest entry (appended just before, old ones dropped).
    void follow();
    // Draws the whole history again (after a selection, a change of unit or of prefix).
    void rebuild();

    // While the picture is not live the line is greyed.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }

    // Empty until the trend is first shown: the chart is built then.
    QChart *chart() const { return m_chart; }
    // The unbroken runs of points on show, oldest first.
    const QList<QLineSeries *> &runs() const { return m_runs; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createChart();
    void startRun();
    void addPoint(qint64 ms, double value);
    void dropBefore(qint64 cutoff);
    void updateRanges();
    void setUnit(Measure::Unit unit, double magnitude);
    // The SI prefix for a largest magnitude: its factor (1e-3 for milli ...) and symbol.
    static std::pair<double, QString> prefixFor(double magnitude);

    const TrendHistory *m_history = nullptr;
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QDateTimeAxis *m_timeAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    QList<QLineSeries *> m_runs;
    bool m_broken = true; // the next value starts a run of its own
    bool m_stale = false;

    int m_channel = 0;
    Measure::Quantity m_quantity = Measure::Quantity::Frequency;
    bool m_haveUnit = false;
    Measure::Unit m_unit = Measure::Unit::Volt;
    double m_factor = 1.0;      // the values on show are value / m_factor
    SlidingExtremes m_extremes; // in the unit without prefix
    qint64 m_newestMs = 0;
    qint64 m_oldestMs = 0;
};
