// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/bodeplot.h"

#include "response/responsetablemodel.h"

#include <QChart>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The picture's own colours: gain in CH1's yellow, phase in CH2's cyan.
const QColor kGainColour(255, 255, 0);
const QColor kPhaseColour(0, 255, 255);
const QColor kCutoffColour(255, 80, 80);
const QColor kMarkerColour(220, 220, 220);
constexpr qreal kDotSize = 8;

QScatterSeries *dots(const QColor &colour, bool hollow)
{
    auto *series = new QScatterSeries;
    series->setMarkerSize(kDotSize);
    series->setColor(colour);
    series->setBorderColor(colour);
    if (hollow)
        series->setBrush(Qt::NoBrush);
    return series;
}

} // namespace

BodePlot::BodePlot(QWidget *parent) : QChartView(parent)
{
    // The view's own chart: one set in its place would leave this one to nobody.
    QChart *chart = this->chart();
    chart->setTheme(QChart::ChartThemeDark);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);

    m_frequency = new QLogValueAxis;
    m_frequency->setBase(10);
    m_frequency->setLabelFormat(QStringLiteral("%g"));
    m_frequency->setTitleText(tr("Frequency (Hz)"));
    m_frequency->setMinorTickCount(8);
    m_gain = new QValueAxis;
    m_gain->setTitleText(tr("Gain (dB)"));
    m_gain->setLabelsColor(kGainColour);
    m_phase = new QValueAxis;
    m_phase->setTitleText(tr("Phase (°)"));
    m_phase->setLabelsColor(kPhaseColour);
    chart->addAxis(m_frequency, Qt::AlignBottom);
    chart->addAxis(m_gain, Qt::AlignLeft);
    chart->addAxis(m_phase, Qt::AlignRight);

    m_gainLine = new QLineSeries;
    m_gainLine->setName(tr("Gain"));
    m_gainLine->setPen(QPen(kGainColour, 2));
    m_phaseLine = new QLineSeries;
    m_phaseLine->setName(tr("Phase"));
    m_phaseLine->setPen(QPen(kPhaseColour, 2, Qt::DashLine));
    m_gainDots = dots(kGainColour, false);
    m_gainHollow = dots(kGainColour, true);
    m_phaseDots = dots(kPhaseColour, false);
    m_phaseHollow = dots(kPhaseColour, true);
    m_gainHollow->setName(tr("Poor fit or clipped"));
    for (QAbstractSeries *series :
         {static_cast<QAbstractSeries *>(m_gainLine), static_cast<QAbstractSeries *>(m_gainDots),
          static_cast<QAbstractSeries *>(m_gainHollow)}) {
        chart->addSeries(series);
        series->attachAxis(m_frequency);
        series->attachAxis(m_gain);
    }
    for (QAbstractSeries *series :
         {static_cast<QAbstractSeries *>(m_phaseLine), static_cast<QAbstractSeries *>(m_phaseDots),
          static_cast<QAbstractSeries *>(m_phaseHollow)}) {
        chart->addSeries(series);
        series->attachAxis(m_frequency);
        series->attachAxis(m_phase);
    }
    // Only the curves and the hollow dots are named in the legend.
    for (QScatterSeries *series : {m_gainDots, m_phaseDots, m_phaseHollow}) {
        const auto markers = chart->legend()->markers(series);
        for (auto *marker : markers)
            marker->setVisible(false);
    }
    for (QScatterSeries *series : {m_gainHollow, m_phaseHollow})
        connect(series, &QScatterSeries::hovered, this, &BodePlot::showNote);
    m_marker = upright(kMarkerColour, Qt::DotLine);
    m_marker->setName(tr("Reading"));
    fitAxes();
}

QLineSeries *BodePlot::upright(const QColor &colour, Qt::PenStyle style)
{
    auto *line = new QLineSeries;
    line->setPen(QPen(colour, 1, style));
    chart()->addSeries(line);
    line->attachAxis(m_frequency);
    line->attachAxis(m_gain);
    const auto markers = chart()->legend()->markers(line);
    for (auto *marker : markers)
        marker->setVisible(false);
    return line;
}

void BodePlot::placeUpright(QLineSeries *line, double frequencyHz)
{
    if (!(frequencyHz > 0)) {
        line->clear();
        return;
    }
    line->replace(QList<QPointF>{{frequencyHz, m_gain->min()}, {frequencyHz, m_gain->max()}});
}

void BodePlot::clear()
{
    m_points.clear();
    for (QXYSeries *series :
         {static_cast<QXYSeries *>(m_gainLine), static_cast<QXYSeries *>(m_phaseLine),
          static_cast<QXYSeries *>(m_gainDots), static_cast<QXYSeries *>(m_gainHollow),
          static_cast<QXYSeries *>(m_phaseDots), static_cast<QXYSeries *>(m_phaseHollow)})
        series->clear();
    setCutoffs({});
    fitAxes();
}

void BodePlot::add(const ResponsePoint &point)
{
    if (point.skipped())
        return;
    m_points << point;
    m_gainLine->append(point.frequencyHz, point.gainDb);
    m_phaseLine->append(point.frequencyHz, point.phaseDegrees);
    (point.poor() ? m_gainHollow : m_gainDots)->append(point.frequencyHz, point.gainDb);
    (point.poor() ? m_phaseHollow : m_phaseDots)->append(point.frequencyHz, point.phaseDegrees);
    fitAxes();
}

void BodePlot::setCutoffs(const QList<double> &frequencies)
{
    while (m_cutoffs.size() > frequencies.size()) {
        QLineSeries *line = m_cutoffs.takeLast();
        chart()->removeSeries(line);
        delete line;
    }
    while (m_cutoffs.size() < frequencies.size())
        m_cutoffs << upright(kCutoffColour, Qt::DashLine);
    for (qsizetype i = 0; i < frequencies.size(); ++i)
        placeUpright(m_cutoffs.at(i), frequencies.at(i));
}

void BodePlot::setMarker(double frequencyHz)
{
    m_markerHz = frequencyHz;
    placeUpright(m_marker, frequencyHz);
}

QList<QPointF> BodePlot::gainPoints() const
{
    return m_gainLine->points();
}

QList<QPointF> BodePlot::hollowGainPoints() const
{
    return m_gainHollow->points();
}

void BodePlot::fitAxes()
{
    double low = 10, high = 100000;
    double gainLow = -40, gainHigh = 10, phaseLow = -180, phaseHigh = 180;
    if (!m_points.isEmpty()) {
        low = high = m_points.first().frequencyHz;
        gainLow = gainHigh = m_points.first().gainDb;
        phaseLow = phaseHigh = m_points.first().phaseDegrees;
        for (const ResponsePoint &point : std::as_const(m_points)) {
            low = std::min(low, point.frequencyHz);
            high = std::max(high, point.frequencyHz);
            gainLow = std::min(gainLow, point.gainDb);
            gainHigh = std::max(gainHigh, point.gainDb);
            phaseLow = std::min(phaseLow, point.phaseDegrees);
            phaseHigh = std::max(phaseHigh, point.phaseDegrees);
        }
    }
    // Whole decades across; gain in 10 dB steps and phase in 45° steps, with room around.
    m_frequency->setRange(std::pow(10, std::floor(std::log10(low))),
                          std::pow(10, std::ceil(std::log10(high * 1.0001))));
    m_gain->setRange(10 * std::floor((gainLow - 1) / 10), 10 * std::ceil((gainHigh + 1) / 10));
    m_phase->setRange(45 * std::floor((phaseLow - 5) / 45), 45 * std::ceil((phaseHigh + 5) / 45));
    m_gain->applyNiceNumbers();
    for (QLineSeries *line : std::as_const(m_cutoffs)) {
        if (line->count() == 2)
            placeUpright(line, line->at(0).x());
    }
    placeUpright(m_marker, m_markerHz);
}

void BodePlot::showNote(const QPointF &point, bool state)
{
    if (!state) {
        QToolTip::hideText();
        return;
    }
    // The hollow point nearest the pointer, on the log scale.
    const ResponsePoint *nearest = nullptr;
    double distance = 0;
    for (const ResponsePoint &candidate : std::as_const(m_points)) {
        if (!candidate.poor())
            continue;
        const double d = std::abs(std::log10(candidate.frequencyHz / point.x()));
        if (!nearest || d < distance) {
            nearest = &candidate;
            distance = d;
        }
    }
    if (nearest)
        QToolTip::showText(QCursor::pos(), ResponseTableModel::noteText(nearest->flags), this);
}
