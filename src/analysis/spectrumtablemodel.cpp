// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/spectrumtablemodel.h"

#include "measure/engineeringnotation.h"

#include <cmath>

using namespace Analysis;

namespace {

// Stands in a cell for a value that cannot be given; reason() supplies the matching explanation.
const QString kDash = QStringLiteral("\u2013");

QString fixed(double value, int decimals, const QString &unit, const QLocale &locale)
{
    // Works on a copy of the locale, so the caller's keeps its group separators; the other number
    // options are carried over.
    QLocale plain(locale);
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals) + QLatin1Char(' ') + unit;
}

// Maps the rows that rest on a single figure to it; both THD rows share one. Peaks and harmonics
// give nullptr, and reason() looks those up by their index instead.
const Figure *figureOf(const SpectrumFigures &f, int row)
{
    switch (row) {
    case SpectrumTableModel::Fundamental:
        return &f.frequency;
    case SpectrumTableModel::Level:
        return &f.level;
    case SpectrumTableModel::DcLevel:
        return &f.dcLevel;
    case SpectrumTableModel::ThdPercent:
    case SpectrumTableModel::ThdDb:
        return &f.thd;
    case SpectrumTableModel::Sinad:
        return &f.sinad;
    case SpectrumTableModel::Snr:
        return &f.snr;
    case SpectrumTableModel::Enob:
        return &f.enob;
    default:
        return nullptr;
    }
}

} // namespace

SpectrumTableModel::SpectrumTableModel(QObject *parent) : QAbstractTableModel(parent) {}

QString SpectrumTableModel::rowName(int row)
{
    switch (row) {
    case Fundamental:
        return tr("Fundamental");
    case Level:
        return tr("Level");
    case DcLevel:
        return tr("DC level");
    case ThdPercent:
        return tr("THD (%)");
    case ThdDb:
        return tr("THD (dB)");
    case Sinad:
        return QStringLiteral("SINAD");
    case Snr:
        return QStringLiteral("SNR");
    case Enob:
        return QStringLiteral("ENOB");
    default:
        break;
    }
    // Peaks count from 1, so row FirstPeak reads "Peak 1".
    if (row >= FirstPeak && row < FirstHarmonic)
        return tr("Peak %1").arg(row - FirstPeak + 1);
    // The fundamental is the first harmonic and has its own row, so row FirstHarmonic reads
    // "Harmonic 2".
    if (row >= FirstHarmonic && row < RowCount)
        return tr("Harmonic %1").arg(row - FirstHarmonic + 2);
    return {};
}

QString SpectrumTableModel::levelText(double rms, const QString &unit, LevelUnit levelUnit,
                                      const QLocale &locale)
{
    if (levelUnit == LevelUnit::Rms)
        return Measure::engineeringText(rms, unit, locale);
    // Written as a negation so that a NaN gets the dash as well as zero and negative values, none
    // of which has a level in dB.
    if (!(rms > 0))
        return kDash;
    // dBV for volts; for a product the reference is 1 V², "dBV²".
    return fixed(20 * std::log10(rms), 2, QStringLiteral("dB") + unit, locale);
}

void SpectrumTableModel::setResults(const SpectrumSession &session)
{
    // Tells new values in the same columns from a new set of columns. The first needs just a data
    // change; the second needs a model reset, on which the window fits its column widths again.
    const bool sameColumns = [&] {
        std::size_t shown = 0;
        for (int s = 0; s < kSpectrumSourceCount; ++s)
            shown += session.choices().shown[std::size_t(s)] ? 1 : 0;
        // The counts must agree before the sources are compared, or the index c below could run
        // past the end of m_columns.
        if (shown != m_columns.size())
            return false;
        std::size_t c = 0;
        for (int s = 0; s < kSpectrumSourceCount; ++s) {
            // The && evaluates c++ just for shown sources, so c steps through the columns while s
            // steps through all sources.
            if (session.choices().shown[std::size_t(s)] &&
                m_columns[c++].source != SpectrumSource(s))
                return false;
        }
        return true;
    }();
    // Views must hear of a reset before the columns change, so this comes ahead of the clear()
    // below.
    if (!sameColumns)
        beginResetModel();
    m_columns.clear();
    for (int s = 0; s < kSpectrumSourceCount; ++s) {
        if (!session.choices().shown[std::size_t(s)])
            continue;
        const SpectrumSource source = SpectrumSource(s);
        // The column holds its own copy of the result, so the table stays whole when the session's
        // next update empties its results.
        Column column{source, session.result(source), sourceName(source)};
        if (source == SpectrumSource::Math)
            column.heading += QLatin1Char(' ') + mathDisplayName(session.choices().math);
        const Trace &trace = column.result.trace;
        // One remark at most is added, and clipping goes before the position. A channel's included
        // position is told in its DC level cell instead of the heading.
        if (trace.valid() && trace.clipped)
            column.heading += tr(" clipped");
        else if (!trace.valid())
            column.heading += tr(" (off)");
        else if (source == SpectrumSource::Math && trace.positionIncluded)
            column.heading += tr(" (position included)");
        m_columns.push_back(column);
    }
    if (!sameColumns) {
        endResetModel();
    } else if (!m_columns.empty()) {
        // Column 0 holds the names, so the last trace's column has the index m_columns.size(), not
        // one less.
        emit dataChanged(index(0, 0), index(RowCount - 1, int(m_columns.size())));
        emit headerDataChanged(Qt::Horizontal, 1, int(m_columns.size()));
    }
}

void SpectrumTableModel::clear()
{
    beginResetModel();
    m_columns.clear();
    endResetModel();
}

void SpectrumTableModel::setLevelUnit(LevelUnit unit)
{
    // The stored levels stay RMS values and text() converts them when asked, so a change of unit
    // needs no new results, just a call to read the cells again.
    m_levelUnit = unit;
    if (!m_columns.empty())
        emit dataChanged(index(0, 1), index(RowCount - 1, int(m_columns.size())));
}

void SpectrumTableModel::setLocale(const QLocale &locale)
{
    // No signal goes out, so cells already shown keep their old number format until they are read
    // again; the window sets the locale before the view gets the model.
    m_locale = locale;
}

int SpectrumTableModel::columnOf(SpectrumSource source) const
{
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        // The names take column 0, so the trace at index 0 is found in column 1.
        if (m_columns[c].source == source)
            return int(c) + 1;
    }
    return -1;
}

// Returns an empty text when the cell has a value. text() relies on this before it reads the
// optional values and the peak and harmonic lists, so a new way for a figure to be missing has to
// be reported here too.
QString SpectrumTableModel::reason(int row, int column) const
{
    if (column < 1 || column > int(m_columns.size()))
        return {};
    const SourceSpectrum &r = m_columns[std::size_t(column - 1)].result;
    // Without a trace no figure exists, so the trace's own reason stands for each row of the
    // column.
    if (!r.trace.valid())
        return reasonDisplayText(r.trace.reason);
    const SpectrumFigures &f = r.figures;
    // A THD of exactly 0 can be shown as a percentage but has no logarithm, so just the dB row
    // gets a reason.
    if (row == ThdDb && f.thd.value && !(*f.thd.value > 0))
        return tr("no power at any harmonic");
    if (const Figure *figure = figureOf(f, row))
        return figure->value ? QString() : figure->reason;
    if (row >= FirstPeak && row < FirstHarmonic) {
        // The list may hold fewer peaks than the table has rows. With two peaks found, the third
        // peak row says "no peak".
        if (std::size_t(row - FirstPeak) >= f.peaks.size())
            return f.peaks.empty() && r.trace.clipped ? tr("clipped") : tr("no peak");
        return {};
    }
    // The rows before FirstPeak were answered through figureOf() and the peaks just above, so the
    // subtraction cannot go below zero for a row of the table from here on.
    const std::size_t h = std::size_t(row - FirstHarmonic);
    // A list too short for this row means the harmonic lies beyond Nyquist, unless the figures
    // give a reason of their own.
    if (h >= f.harmonics.size())
        return f.harmonicsReason.isEmpty() ? tr("harmonic beyond Nyquist") : f.harmonicsReason;
    return f.harmonics[h].dBc.value ? QString() : f.harmonics[h].dBc.reason;
}

QString SpectrumTableModel::text(int row, int column) const
{
    if (column == 0)
        return rowName(row);
    if (column < 1 || column > int(m_columns.size()))
        return {};
    const SourceSpectrum &r = m_columns[std::size_t(column - 1)].result;
    // The validity is asked apart from the reason, so that an invalid trace gives a dash even if
    // its reason reads as an empty text.
    if (!reason(row, column).isEmpty() || !r.trace.valid())
        return kDash;
    const SpectrumFigures &f = r.figures;
    const QString &unit = r.trace.unit;
    switch (row) {
    case Fundamental:
        return Measure::engineeringText(*f.frequency.value, QStringLiteral("Hz"), m_locale);
    case Level:
        return levelText(*f.level.value, unit, m_levelUnit, m_locale);
    case DcLevel: {
        QString text = Measure::engineeringText(*f.dcLevel.value, unit, m_locale);
        if (r.trace.positionIncluded)
            text += QStringLiteral(" (position included)");
        return text;
    }
    case ThdPercent:
        // The figure is a ratio: 0.0048 is shown as "0.48 %". An upper bound is marked with "< ".
        return (f.thd.upperBound ? QStringLiteral("< ") : QString()) +
               fixed(*f.thd.value * 100, 2, QStringLiteral("%"), m_locale);
    case ThdDb: // a THD of 0 has its reason, and a dash
        // The same ratio of 0.0048 gives 20 * log10(0.0048) = "-46.4 dB". A ratio of 0 never gets
        // here, since reason() has stopped it.
        return (f.thd.upperBound ? QStringLiteral("< ") : QString()) +
               fixed(20 * std::log10(*f.thd.value), 1, QStringLiteral("dB"), m_locale);
    case Sinad:
        return fixed(*f.sinad.value, 1, QStringLiteral("dB"), m_locale);
    case Snr:
        return fixed(*f.snr.value, 1, QStringLiteral("dB"), m_locale);
    case Enob:
        return fixed(*f.enob.value, 2, QStringLiteral("bits"), m_locale);
    default:
        break;
    }
    if (row >= FirstPeak && row < FirstHarmonic) {
        // The index is within the list, because reason() gives a text for rows past its end and
        // those have returned a dash above.
        const SpectrumPeak &p = f.peaks[std::size_t(row - FirstPeak)];
        return Measure::engineeringText(p.frequency, QStringLiteral("Hz"), m_locale) +
               QStringLiteral(", ") + levelText(p.level, unit, m_levelUnit, m_locale);
    }
    const HarmonicLevel &h = f.harmonics[std::size_t(row - FirstHarmonic)];
    return fixed(*h.dBc.value, 1, QStringLiteral("dBc"), m_locale);
}

QString SpectrumTableModel::toTabSeparated() const
{
    QString text;
    for (int column = 0; column < columnCount(); ++column) {
        if (column > 0)
            text += QLatin1Char('\t');
        text += headerData(column, Qt::Horizontal).toString();
    }
    text += QLatin1Char('\n');
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (column > 0)
                text += QLatin1Char('\t');
            // The local string hides the method of the same name, hence this->. Cells are taken as
            // displayed, dashes included, in the chosen unit and locale.
            text += this->text(row, column);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

int SpectrumTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below its cells, so a valid parent has no children; columnCount()
    // follows the same rule.
    return parent.isValid() ? 0 : RowCount;
}

int SpectrumTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + int(m_columns.size());
}

QVariant SpectrumTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString why = reason(index.row(), index.column());
        // An invalid QVariant means no tooltip, which is what a cell with a value gets.
        return why.isEmpty() ? QVariant() : QVariant(why);
    }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SpectrumTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == 0)
        return tr("Figure");
    if (section >= 1 && section <= int(m_columns.size()))
        return m_columns[std::size_t(section - 1)].heading;
    return {};
}
