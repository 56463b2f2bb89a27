// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// `frequencyResponseTable`'s model: a row per point of the sweep, in the order measured, with
// the frequency, the input and output amplitude, the gain, the phase, the fit quality and the
// note. Numbers are written in the user's locale with their unit in the heading; a skipped
// point shows dashes and its note. Tooltips repeat the note in full.

#include "response/responsepoint.h"

#include <QAbstractTableModel>
#include <QList>

class ResponseTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Frequency, InputAmplitude, OutputAmplitude, Gain, Phase, FitQuality, Note };
    static constexpr int kColumnCount = Note + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void clear();
    void append(const ResponsePoint &point);
    const QList<ResponsePoint> &points() const { return m_points; }

    // The flags in the user's language, as the table and the plot's tooltips write them.
    static QString noteText(int flags);

private:
    QList<ResponsePoint> m_points;
};
