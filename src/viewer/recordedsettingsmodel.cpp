// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordedsettingsmodel.h"

void RecordedSettingsModel::setSettings(const QList<RecordedFrames::Setting> &settings)
{
    if (settings == m_settings)
        return;
    if (settings.size() != m_settings.size()) {
        beginResetModel();
        m_settings = settings;
        endResetModel();
        return;
    }
    m_settings = settings;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int RecordedSettingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_settings.size());
}

int RecordedSettingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordedSettingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_settings.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const RecordedFrames::Setting &setting = m_settings.at(index.row());
    return index.column() == Header ? setting.first.trimmed() : setting.second;
}

QVariant RecordedSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == Header ? tr("Command") : tr("Value");
}

Qt::ItemFlags RecordedSettingsModel::flags(const QModelIndex &index) const
{
    // Selectable, to copy; never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
