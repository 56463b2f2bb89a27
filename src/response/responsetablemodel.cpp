// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/responsetablemodel.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

const QString kDash = QStringLiteral("\u2013");

QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return kDash;
    return plainLocale().toString(value + 0.0, 'f', decimals);
}

// `digits` significant digits without an exponent: 12.59, 1259, 12589, 0.001259.
QString significant(double value, int digits)
{
    if (!std::isfinite(value))
        return kDash;
    if (value == 0)
        return fixed(0, digits - 1);
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    return fixed(value, std::max(0, digits - 1 - magnitude));
}

} // namespace

int ResponseTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_points.size());
}

int ResponseTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResponseTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 ||
        index.row() >= m_points.size() || index.column() < 0 || index.column() >= kColumnCount)
        return {};
    const ResponsePoint &point = m_points.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Note)
            return noteText(point.flags);
        if (index.column() == Frequency)
            return significant(point.frequencyHz, 4);
        if (point.skipped())
            return kDash;
        switch (index.column()) {
        case InputAmplitude:
            return significant(point.inputAmplitude, 4);
        case OutputAmplitude:
            return significant(point.outputAmplitude, 4);
        case Gain:
            return fixed(point.gainDb, 2);
        case Phase:
            return fixed(point.phaseDegrees, 1);
        case FitQuality:
            return fixed(point.fitQuality, 4);
        default:
            return {};
        }
    case Qt::ToolTipRole: {
        const QString note = noteText(point.flags);
        return note.isEmpty() ? QVariant() : QVariant(note);
    }
    case Qt::TextAlignmentRole:
        return index.column() == Note ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                      : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ResponseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Frequency:
        return tr("Frequency (Hz)");
    case InputAmplitude:
        return tr("Input (V peak)");
    case OutputAmplitude:
        return tr("Output (V peak)");
    case Gain:
        return tr("Gain (dB)");
    case Phase:
        return tr("Phase (°)");
    case FitQuality:
        return tr("Fit quality");
    case Note:
        return tr("Note");
    default:
        return {};
    }
}

void ResponseTableModel::clear()
{
    if (m_points.isEmpty())
        return;
    beginResetModel();
    m_points.clear();
    endResetModel();
}

void ResponseTableModel::append(const ResponsePoint &point)
{
    const int row = int(m_points.size());
    beginInsertRows({}, row, row);
    m_points.append(point);
    endInsertRows();
}

QString ResponseTableModel::noteText(int flags)
{
    using Flag = ResponsePoint::Flag;
    QStringList words;
    if (flags & int(Flag::Skipped))
        words << tr("skipped: too few samples per period");
    if (flags & int(Flag::PoorFit))
        words << tr("poor fit");
    if (flags & int(Flag::InputClipped))
        words << tr("input clipped");
    if (flags & int(Flag::OutputClipped))
        words << tr("output clipped");
    if (flags & int(Flag::InputSmall))
        words << tr("input small");
    if (flags & int(Flag::OutputSmall))
        words << tr("output small");
    if (flags & int(Flag::NotSettled))
        words << tr("not settled");
    return words.join(QStringLiteral("; "));
}
