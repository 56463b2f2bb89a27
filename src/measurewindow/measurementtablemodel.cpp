// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurewindow/measurementtablemodel.h"

#include "measure/measurementstatistics.h"

#include <QBrush>
#include <QPalette>

namespace {
const QColor kGrey(128, 128, 128);
} // namespace

MeasurementTableModel::MeasurementTableModel(const Measure::MeasurementStatistics *statistics,
                                             QObject *parent)
    : QAbstractTableModel(parent), m_statistics(statistics)
{}

int MeasurementTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Measure::kQuantityCount;
}

int MeasurementTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + m_groups * kFiguresPerChannel;
}

void MeasurementTableModel::setMeasurements(
    const std::array<Measure::ChannelMeasurements, 2> &measurements,
    const Measure::NamedMeasurements *math)
{
    const int groups = math ? 3 : 2;
    if (groups != m_groups)
        beginResetModel();
    bool headingsChange = !m_have || groups != m_groups || (math && math->name != m_mathName);
    for (std::size_t channel = 0; channel < 2; ++channel) {
        headingsChange = headingsChange ||
                         measurements[channel].displayed != m_current[channel].displayed ||
                         measurements[channel].clipped != m_current[channel].clipped;
    }
    if (math) {
        headingsChange = headingsChange || math->values.displayed != m_current[2].displayed ||
                         math->values.clipped != m_current[2].clipped;
        m_current[2] = math->values;
        m_mathName = math->name;
    } else {
        m_current[2] = {};
        m_mathName.clear();
    }
    m_current[0] = measurements[0];
    m_current[1] = measurements[1];
    m_have = true;
    for (int channel = 0; channel < 3; ++channel) {
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            const Measure::Measurement &m = m_current[std::size_t(channel)].values[std::size_t(q)];
            if (m.value)
                m_units[std::size_t(channel)][std::size_t(q)] = m.unit;
        }
    }
    if (groups != m_groups) {
        m_groups = groups;
        endResetModel();
        return;
    }
    changedAll();
    if (headingsChange)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString MeasurementTableModel::groupName(int group) const
{
    if (group == 2)
        return m_mathName;
    return group == 0 ? QStringLiteral("CH1") : QStringLiteral("CH2");
}

void MeasurementTableModel::statisticsChanged()
{
    changedAll();
}

void MeasurementTableModel::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    changedAll();
}

void MeasurementTableModel::setLocale(const QLocale &locale)
{
    m_locale = locale;
    changedAll();
}

void MeasurementTableModel::changedAll()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ToolTipRole, Qt::ForegroundRole});
}

QString MeasurementTableModel::text(int row, int column) const
{
    const auto quantity = Measure::Quantity(row);
    if (column == 0)
        return Measure::quantityDisplayName(quantity);
    const int channel = (column - 1) / kFiguresPerChannel;
    const auto figure = Figure((column - 1) % kFiguresPerChannel);
    const Measure::ChannelMeasurements &current = m_current[std::size_t(channel)];

    if (figure == Current) {
        if (!m_have)
            return Measure::noValueText();
        if (!current.displayed)
            return tr("(off)");
        return Measure::formatForDisplay(current[quantity], m_locale);
    }

    const Measure::RunningStatistics &stats = m_statistics->statistics(channel, quantity);
    if (figure == Count)
        return m_locale.toString(stats.count());
    if (stats.isEmpty())
        return Measure::noValueText();
    Measure::Measurement m;
    m.unit = m_units[std::size_t(channel)][std::size_t(row)];
    switch (figure) {
    case Mean:
        m.value = stats.mean();
        m.upperBound = m_statistics->includesUpperBound(channel, quantity);
        break;
    case Minimum:
        m.value = stats.min();
        m.upperBound = m_statistics->includesUpperBound(channel, quantity);
        break;
    case Maximum:
        m.value = stats.max();
        m.upperBound = m_statistics->includesUpperBound(channel, quantity);
        break;
    case Deviation:
        if (m_statistics->includesUpperBound(channel, quantity))
            return Measure::noValueText();
        m.value = stats.standardDeviation();
        break;
    case Current:
    case Count:
        break;
    }
    return Measure::formatForDisplay(m, m_locale);
}

QString MeasurementTableModel::reason(int row, int column) const
{
    if (column == 0)
        return {};
    const auto quantity = Measure::Quantity(row);
    const int channel = (column - 1) / kFiguresPerChannel;
    const auto figure = Figure((column - 1) % kFiguresPerChannel);
    const Measure::ChannelMeasurements &current = m_current[std::size_t(channel)];
    if (figure == Current) {
        if (!m_have)
            return tr("no refresh measured yet");
        if (!current.displayed)
            return current[quantity].reason.isEmpty() ? tr("channel off")
                                                      : current[quantity].reason;
        return current[quantity].value ? QString() : current[quantity].reason;
    }
    if (figure == Count)
        return {};
    if (m_statistics->statistics(channel, quantity).isEmpty())
        return tr("no value since the statistics were reset");
    if (figure == Deviation && m_statistics->includesUpperBound(channel, quantity))
        return tr("some values are only upper bounds");
    return {};
}

QVariant MeasurementTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString why = reason(index.row(), index.column());
        return why.isEmpty() ? QVariant() : QVariant(why);
    }
    case Qt::ForegroundRole: {
        if (index.column() == 0 || !m_have)
            return {};
        const int channel = (index.column() - 1) / kFiguresPerChannel;
        if (m_stale || !m_current[std::size_t(channel)].displayed)
            return QBrush(kGrey);
        return {};
    }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MeasurementTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return role == Qt::DisplayRole ? QVariant(tr("Measurement")) : QVariant();
    const int channel = (section - 1) / kFiguresPerChannel;
    const auto figure = Figure((section - 1) % kFiguresPerChannel);
    const QString name = groupName(channel);
    const Measure::ChannelMeasurements &current = m_current[std::size_t(channel)];
    if (role == Qt::ToolTipRole && figure == Current && m_have) {
        if (!current.displayed && channel == 2)
            return tr("%1 is off: %2").arg(name, current.values[0].reason);
        if (!current.displayed)
            return tr("%1 is off: its values are not measured").arg(name);
        if (current.clipped)
            return tr("%1 runs off the screen: values that depend on its extremes or levels "
                      "are not shown")
                .arg(name);
    }
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (figure) {
    case Current:
        if (m_have && !current.displayed)
            return tr("%1 (off)").arg(name);
        if (m_have && current.clipped)
            return tr("%1 clipped").arg(name);
        return name;
    case Mean:
        return tr("%1 mean").arg(name);
    case Minimum:
        return tr("%1 min").arg(name);
    case Maximum:
        return tr("%1 max").arg(name);
    case Deviation:
        return tr("%1 std dev").arg(name);
    case Count:
        return tr("%1 count").arg(name);
    }
    return {};
}

QString MeasurementTableModel::toTabSeparated() const
{
    QString out;
    const QChar tab(QLatin1Char('\t'));
    const QChar end(QLatin1Char('\n'));
    for (int c = 0; c < columnCount(); ++c) {
        if (c)
            out += tab;
        out += headerData(c, Qt::Horizontal).toString();
    }
    out += end;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (c)
                out += tab;
            out += text(r, c);
        }
        out += end;
    }
    return out;
}
