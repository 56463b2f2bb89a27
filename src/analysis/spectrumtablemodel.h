// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/spectrumsession.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <vector>

// The Spectrum window's table of figures: a row per figure, a column per shown trace. Each
// cell carries its unit ("8.583 kHz", "-3.01 dBV", "0.48 %", "-46.4 dB"); a figure that cannot
// be had is an en dash whose tooltip says why ("clipped", "no fundamental", "harmonics beyond
// Nyquist"). A clipped trace says so in its heading; a DC level or math channel that includes
// a channel's position says "position included".
class SpectrumTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Row {
        Fundamental,
        Level,
        DcLevel,
        ThdPercent,
        ThdDb,
        Sinad,
        Snr,
        Enob,
        FirstPeak,
        FirstHarmonic = FirstPeak + Analysis::kPeakCount, // the 2nd harmonic
        RowCount = FirstHarmonic + Analysis::kHighestHarmonic - 1,
    };
    enum class LevelUnit { DbRms, Rms }; // dBV of the RMS value, or V RMS

    explicit SpectrumTableModel(QObject *parent = nullptr);

    // The figures of the shown traces of the session's last refresh.
    void setResults(const Analysis::SpectrumSession &session);
    void clear();
    void setLevelUnit(LevelUnit unit);
    void setLocale(const QLocale &locale);

    // The column of a trace, or -1 when it is not shown.
    int columnOf(Analysis::SpectrumSource source) const;
    // A cell's text as shown ("1.000 kHz"), and why a dash is one.
    QString text(int row, int column) const;
    QString reason(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table as a spreadsheet takes it: the heading row, then a row per figure, cells
    // apart by tabs, each row ended by a line feed.
    QString toTabSeparated() const;

    static QString rowName(int row);
    // A level in the chosen unit: "-3.01 dBV", "707.1 mV" (V², dBV² for a product).
    static QString levelText(double rms, const QString &unit, LevelUnit levelUnit,
                             const QLocale &locale);

private:
    struct Column
    {
        Analysis::SpectrumSource source;
        Analysis::SourceSpectrum result;
        QString heading;
    };
    std::vector<Column> m_columns;
    LevelUnit m_levelUnit = LevelUnit::DbRms;
    QLocale m_locale;
};
