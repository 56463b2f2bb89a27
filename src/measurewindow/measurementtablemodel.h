// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measure/measurements.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <array>

namespace Measure {
class MeasurementStatistics;
}

// The Measurements window's table: a row per measurement; for each channel its value in the
// last refresh and, over the refreshes since the statistics were last reset, the mean,
// minimum, maximum, standard deviation and count of its values. A dash's reason is the
// cell's tooltip; a channel that is off is greyed and says "(off)"; a clipped channel says
// "clipped" in its heading. While the math channel is measured its group of columns follows
// CH2's, under its name.
class MeasurementTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns of one channel, after the first column (the measurement's name).
    enum Figure { Current, Mean, Minimum, Maximum, Deviation, Count };
    static constexpr int kFiguresPerChannel = 6;

    // `statistics` outlives the model.
    explicit MeasurementTableModel(const Measure::MeasurementStatistics *statistics,
                                   QObject *parent = nullptr);

    static int column(int channel, Figure figure)
    {
        return 1 + channel * kFiguresPerChannel + int(figure);
    }

    // The measurements of the newest refresh, with the math channel's while it is measured
    // (null: its group of columns goes); the statistics are read again as well.
    void setMeasurements(const std::array<Measure::ChannelMeasurements, 2> &measurements,
                         const Measure::NamedMeasurements *math = nullptr);
    bool showsMath() const { return m_groups == 3; }
    // The statistics changed without a new refresh (their reset).
    void statisticsChanged();
    void setLocale(const QLocale &locale);
    bool hasMeasurements() const { return m_have; }
    // While the picture is not live every value cell is greyed: they are the last picture's.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }

    // The table as a spreadsheet takes it: the heading row, then a row per measurement,
    // cells apart by tabs, each row ended by a line feed.
    QString toTabSeparated() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(int row, int column) const;
    QString groupName(int group) const;
    QString reason(int row, int column) const;
    void changedAll();

    const Measure::MeasurementStatistics *m_statistics;
    std::array<Measure::ChannelMeasurements, 3> m_current{};
    QString m_mathName;
    int m_groups = 2; // CH1, CH2 and, while it is measured, the math channel
    // The unit each measurement's statistics are in: that of its last value.
    std::array<std::array<Measure::Unit, Measure::kQuantityCount>, 3> m_units{};
    bool m_have = false;
    bool m_stale = false;
    QLocale m_locale;
};
