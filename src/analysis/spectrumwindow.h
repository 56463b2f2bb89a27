// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/spectrumsession.h"
#include "analysis/spectrumtablemodel.h"
#include "instrument/cyclesnapshot.h"

#include <QWidget>

#include <functional>
#include <optional>

class MathChannelSetting;
class RefreshFeed;
class ScreenExport;
class SpectrumPlot;

namespace Ui {
class SpectrumWindow;
}

// The Spectrum window: a tool window beside the main window with the magnitude spectrum of
// CH1, CH2 and the math channel (each switchable) of every refresh, their figures in
// `spectrumTable`, a marker on the plot, the export of the spectra (CSV) and of the window
// (PNG). It computes only while it is shown; closed, it costs nothing per refresh.
class SpectrumWindow : public QWidget
{
    Q_OBJECT

public:
    SpectrumWindow(RefreshFeed *feed, MathChannelSetting *math, QWidget *parent);
    ~SpectrumWindow() override;

    // Shows the window (or brings it to the front) with the last refresh analysed.
    void open();
    // Where the channels' offsets come from: a channel's (1 or 2) offset in divisions as the
    // instrument has it, or empty while that is not known; then the DC level and the math
    // channel include the channels' positions. Asked on every refresh the window analyses.
    using OffsetSource = std::function<std::optional<double>(int channel)>;
    void setOffsetSource(OffsetSource source);

    SpectrumTableModel *tableModel() const { return m_model; }
    const Analysis::SpectrumSession &session() const { return m_session; }
    SpectrumPlot *plot() const;
    // The marker's reading, as the window shows it.
    QString markerText() const;
    // What the window says instead of a spectrum, or about the traces that have none.
    QString message() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void analyse(const CycleSnapshot &snapshot);
    void present(const Analysis::SpectrumSession &session);
    void choicesChanged();
    void applyChoices();
    void updateMarker();
    void restoreChoices();
    void keepChoices() const;
    void exportCsv();

    Ui::SpectrumWindow *ui;
    RefreshFeed *m_feed;
    MathChannelSetting *m_math;
    ScreenExport *m_export;
    Analysis::SpectrumSession m_session;
    SpectrumTableModel *m_model;
    bool m_restoring = false;
    bool m_haveSpectrum = false;
    OffsetSource m_offsets;
    // The last refresh analysed was one from before (the history, a recording).
    bool m_showedPast = false;
};
