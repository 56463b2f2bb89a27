// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The settings in force at the refresh shown, read only: one row per setting, its command
// header and its argument text. Pure: Qt Core.

#include "viewer/recordedframes.h"

#include <QAbstractTableModel>

class RecordedSettingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Header, Argument, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The rows change only where the settings differ from those shown.
    void setSettings(const QList<RecordedFrames::Setting> &settings);
    const QList<RecordedFrames::Setting> &settings() const { return m_settings; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<RecordedFrames::Setting> m_settings;
};
