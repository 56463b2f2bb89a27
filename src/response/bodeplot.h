// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The Bode plot of a sweep: frequency on a log axis, gain in dB on the left axis and phase in
// degrees on the right. Each point is a dot on both curves: filled when measured well, hollow
// when its fit is poor or a channel clipped, with the reason in its tooltip. Dashed upright
// lines mark the −3 dB frequencies; a dotted one the frequency the user reads at.

#include "response/responsepoint.h"

#include <QChartView>
#include <QList>

class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

class BodePlot : public QChartView
{
    Q_OBJECT

public:
    explicit BodePlot(QWidget *parent = nullptr);

    void clear();
    void add(const ResponsePoint &point);
    void setCutoffs(const QList<double> &frequencies);
    void setMarker(double frequencyHz);

    // What the plot holds, for tests: the gain curve's points (frequency, dB), the hollow ones.
    QList<QPointF> gainPoints() const;
    QList<QPointF> hollowGainPoints() const;

private:
    void fitAxes();
    void showNote(const QPointF &point, bool state);
    QLineSeries *upright(const QColor &colour, Qt::PenStyle style);
    void placeUpright(QLineSeries *line, double frequencyHz);

    QList<ResponsePoint> m_points;
    QLogValueAxis *m_frequency;
    QValueAxis *m_gain;
    QValueAxis *m_phase;
    QLineSeries *m_gainLine;
    QLineSeries *m_phaseLine;
    QScatterSeries *m_gainDots;
    QScatterSeries *m_gainHollow;
    QScatterSeries *m_phaseDots;
    QScatterSeries *m_phaseHollow;
    QList<QLineSeries *> m_cutoffs;
    QLineSeries *m_marker;
    double m_markerHz = 0;
};
