// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurewindow/measurementtrend.h"

#include "measure/trendaxis.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {
// The line's colour, whatever run it is in.
const QColor kLineColour(255, 193, 7);
// The line while the picture is not live.
const QColor kStaleColour(128, 128, 128);
// Until ten seconds of history exist, the time axis shows ten seconds.
constexpr qint64 kShortestSpanMs = 10 * 1000;
// The most labels up the value axis.
constexpr int kMostTicks = 6;
} // namespace

MeasurementTrend::MeasurementTrend(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MeasurementTrend::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_chart) {
        createChart();
        rebuild();
    }
}

// Built when first shown, so that a program whose Measurements window stays closed carries
// no chart.
void MeasurementTrend::createChart()
{
    m_chart = new QChart;
    m_chart->setTheme(QChart::ChartThemeDark);
    // The axes write numbers with the locale's decimal separator.
    m_chart->setLocalizeNumbers(true);
    // A plain background: the theme's gradient costs a fill of the whole chart per refresh.
    m_chart->setBackgroundBrush(QColor(46, 46, 46));
    m_chart->setBackgroundRoundness(0);
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_timeAxis = new QDateTimeAxis;
    m_timeAxis->setFormat(QStringLiteral("HH:mm:ss"));
    m_timeAxis->setTickCount(6);
    m_valueAxis = new QValueAxis;
    m_valueAxis->setLabelFormat(QStringLiteral("%.4g"));
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_chart->addAxis(m_valueAxis, Qt::AlignLeft);

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("trendChart"));
    m_view->setAccessibleName(tr("Trend chart"));
    m_view->viewport()->setAccessibleName(m_view->accessibleName());
    m_view->setRenderHint(QPainter::Antialiasing, false);
    layout()->addWidget(m_view);
    updateRanges();
}

void MeasurementTrend::select(int channel, Measure::Quantity quantity)
{
    m_channel = channel;
    m_quantity = quantity;
}

std::pair<double, QString> MeasurementTrend::prefixFor(double magnitude)
{
    static const struct
    {
        double factor;
        const char *symbol;
    } prefixes[] = {{1e9, "G"},  {1e6, "M"},  {1e3, "k"}, {1, ""},
                    {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}};
    for (const auto &prefix : prefixes) {
        if (magnitude >= prefix.factor)
            return {prefix.factor, QString::fromLatin1(prefix.symbol)};
    }
    return {magnitude > 0 ? 1e-9 : 1.0, magnitude > 0 ? QStringLiteral("n") : QString()};
}

void MeasurementTrend::setUnit(Measure::Unit unit, double magnitude)
{
    m_unit = unit;
    m_haveUnit = true;
    // Percent and the units without prefixes keep their plain numbers.
    const bool prefixed = unit == Measure::Unit::Volt || unit == Measure::Unit::Second ||
                          unit == Measure::Unit::Hertz;
    const auto [factor, symbol] = prefixed ? prefixFor(magnitude) : std::pair{1.0, QString()};
    m_factor = factor;
    m_valueAxis->setTitleText(symbol + Measure::unitSymbol(unit));
}

void MeasurementTrend::rebuild()
{
    if (!m_chart || !m_history)
        return;
    const TrendHistory &history = *m_history;
    for (QLineSeries *run : std::as_const(m_runs)) {
        m_chart->removeSeries(run);
        delete run;
    }
    m_runs.clear();
    m_extremes.clear();
    m_broken = true;
    m_haveUnit = false;
    m_valueAxis->setTitleText(QString());
    if (history.isEmpty()) {
        updateRanges();
        return;
    }
    // The unit of the newest value decides: older values in another unit (before a scale
    // that did not read, say) are not drawn against it.
    const TrendHistory::Entry *unitEntry = nullptr;
    for (auto it = history.entries().rbegin(); it != history.entries().rend(); ++it) {
        if (it->value(m_channel, m_quantity)) {
            unitEntry = &*it;
            break;
        }
    }
    double magnitude = 0;
    if (unitEntry) {
        const Measure::Unit unit = unitEntry->unit(m_channel, m_quantity);
        for (const TrendHistory::Entry &entry : history.entries()) {
            const std::optional<double> v = entry.value(m_channel, m_quantity);
            if (v && entry.unit(m_channel, m_quantity) == unit)
                magnitude = std::max(magnitude, std::abs(*v));
        }
        setUnit(unit, magnitude);
    }
    for (const TrendHistory::Entry &entry : history.entries()) {
        const std::optional<double> v = entry.value(m_channel, m_quantity);
        if (v && unitEntry && entry.unit(m_channel, m_quantity) == m_unit)
            addPoint(entry.ms, *v);
        else
            m_broken = true;
    }
    m_oldestMs = history.entries().front().ms;
    m_newestMs = history.newest().ms;
    updateRanges();
}

void MeasurementTrend::follow()
{
    if (!m_chart || !m_history || m_history->isEmpty())
        return;
    const TrendHistory &history = *m_history;
    const TrendHistory::Entry &entry = history.newest();
    m_newestMs = entry.ms;
    m_oldestMs = history.entries().front().ms;
    dropBefore(m_oldestMs);

    const std::optional<double> v = entry.value(m_channel, m_quantity);
    if (!v) {
        m_broken = true;
        updateRanges();
        return;
    }
    const Measure::Unit unit = entry.unit(m_channel, m_quantity);
    const double magnitude =
        std::max({std::abs(*v), m_extremes.isEmpty() ? 0.0 : std::abs(m_extremes.min()),
                  m_extremes.isEmpty() ? 0.0 : std::abs(m_extremes.max())});
    // Another unit, or a value that needs another prefix on the axis: draw it all again
    // (rare: a scale text that stops reading, a frequency that grows a thousandfold).
    const bool prefixed = unit == Measure::Unit::Volt || unit == Measure::Unit::Second ||
                          unit == Measure::Unit::Hertz;
    if (!m_haveUnit || unit != m_unit || (prefixed && prefixFor(magnitude).first != m_factor)) {
        rebuild();
        return;
    }
    addPoint(entry.ms, *v);
    updateRanges();
}

void MeasurementTrend::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    for (QLineSeries *run : std::as_const(m_runs))
        run->setPen(QPen(m_stale ? kStaleColour : kLineColour, 1.5));
}

void MeasurementTrend::startRun()
{
    auto *run = new QLineSeries;
    run->setPen(QPen(m_stale ? kStaleColour : kLineColour, 1.5));
    m_chart->addSeries(run);
    run->attachAxis(m_timeAxis);
    run->attachAxis(m_valueAxis);
    m_runs.append(run);
    m_broken = false;
}

void MeasurementTrend::addPoint(qint64 ms, double value)
{
    if (m_broken || m_runs.isEmpty())
        startRun();
    m_runs.last()->append(qreal(ms), value / m_factor);
    m_extremes.push(ms, value);
}

void MeasurementTrend::dropBefore(qint64 cutoff)
{
    m_extremes.dropBefore(cutoff);
    while (!m_runs.isEmpty()) {
        QLineSeries *run = m_runs.first();
        int old = 0;
        while (old < run->count() && run->at(old).x() < qreal(cutoff))
            ++old;
        if (old < run->count()) {
            if (old > 0)
                run->removePoints(0, old);
            return;
        }
        m_chart->removeSeries(run);
        delete run;
        m_runs.removeFirst();
    }
}

void MeasurementTrend::updateRanges()
{
    const qint64 newest = m_newestMs ? m_newestMs : QDateTime::currentMSecsSinceEpoch();
    const qint64 oldest = std::min(m_oldestMs ? m_oldestMs : newest, newest - kShortestSpanMs);
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(oldest),
                         QDateTime::fromMSecsSinceEpoch(newest));
    if (m_extremes.isEmpty()) {
        m_valueAxis->setRange(0, 1);
        return;
    }
    // Round steps, labels that differ, and a least span so that noise reads as noise.
    const TrendAxis::Range range = TrendAxis::rangeFor(m_quantity, m_extremes.min() / m_factor,
                                                       m_extremes.max() / m_factor, kMostTicks);
    m_valueAxis->setLabelFormat(QStringLiteral("%.%1f").arg(range.decimals));
    m_valueAxis->setTickCount(range.ticks);
    m_valueAxis->setRange(range.low, range.high);
}
