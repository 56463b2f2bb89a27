// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/spectrumsession.h"
#include "analysis/spectrumtablemodel.h"

#include <QByteArray>
#include <QString>

// The shown spectra of a refresh as CSV: "#" lines naming the instrument (its identity
// guarded as every outside text is, files/csvtext), the window, the bin width and the unit,
// then a heading row and a row per bin: the frequency in Hz and the level of each shown
// trace (in dBV, or V RMS), with a point for the decimal separator whatever the locale. A
// trace without a spectrum has empty cells.
QByteArray spectrumCsv(const Analysis::SpectrumSession &session, const QString &identity,
                       SpectrumTableModel::LevelUnit unit);
