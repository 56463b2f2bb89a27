// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "files/waveformcsv.h"
#include "instrument/cyclesnapshot.h"
#include "measure/cursorreadout.h"
#include "measure/measurements.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class MathChannelSetting;
class QAction;
class QPushButton;
class QWidget;
class RefreshFeed;
class SpectrumWindow;
class XyWindow;

// The ways of seeing the signal beyond the picture, wired into the main window: the Spectrum
// window (Ctrl+Shift+F, "Spectrum..." in the display's menu, the MISC page's button), built
// when first opened, the math channel's choice in the display's menu, and the math channel
// drawn over the display. While none of them is open or on, nothing here runs per refresh.
class AnalysisTools : public QObject
{
    Q_OBJECT

public:
    // `window`: the main window (the shortcuts work anywhere in it; the tool windows stay
    // beside it). `spectrumButton`: the MISC page's button (null where there is none).
    // `display`: the label the math channel is drawn over.
    AnalysisTools(RefreshFeed *feed, QWidget *window, QWidget *display,
                  QPushButton *spectrumButton);

    // The display menu's entries: "Spectrum...", "XY...", then "Math Channel" with its
    // choices.
    QList<QAction *> menuEntries() const;
    QAction *spectrumAction() const { return m_spectrumAction; }
    QAction *xyAction() const { return m_xyAction; }
    MathChannelSetting *mathChannel() const { return m_math; }
    // Draws the math channel over another display of the picture too (full screen, detached).
    void drawMathOver(QWidget *screen);
    // The waveform export's added columns: the math channel's while it is on, none otherwise
    // (so the default export stays as it is).
    std::vector<ExtraCsvColumn> csvColumns(const CycleSnapshot &snapshot) const;
    // The math channel's measurements for the Measurements window's third group; none while
    // the math channel is off.
    std::optional<Measure::NamedMeasurements> mathMeasurements(const CycleSnapshot &snapshot) const;
    // The math channel's values for the cursors' readout; none while it is off.
    std::optional<CursorTrace> mathCursorTrace(const CycleSnapshot &snapshot) const;
    // The Spectrum window, or null until first opened.
    SpectrumWindow *spectrumWindow() const { return m_spectrum; }
    void openSpectrum();
    // Where the Spectrum window learns the channels' offsets (see SpectrumWindow).
    void setOffsetSource(std::function<std::optional<double>(int channel)> source);
    // The XY window (Ctrl+Shift+X, "XY..."), built when first opened; null until then.
    XyWindow *xyWindow() const { return m_xy; }
    void openXy();

private:
    RefreshFeed *m_feed;
    QWidget *m_window;
    MathChannelSetting *m_math;
    QAction *m_spectrumAction;
    QAction *m_xyAction;
    QAction *m_mathMenuAction;
    SpectrumWindow *m_spectrum = nullptr;
    XyWindow *m_xy = nullptr;
    std::function<std::optional<double>(int channel)> m_offsets;
};
