// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A recording opened in a window of its own, with no instrument and no link at all: nothing
// is ever sent from here. The display draws each refresh with the live window's own code
// (LiveDisplay, ScreenCanvas), so a recorded refresh's pixels are the live ones. Under it the
// bar over the whole recording: the slider, the timeline with its gaps and the range chosen,
// first / back / play / forward / last, the pace (1x, 2x, 5x, 10x), the refresh's number and
// time. Beside it the settings in force at the refresh shown.
//
// The window's own feed hands each refresh shown on as one from before
// (RefreshFeed::publishPast): the Measurements window (its statistics computed over the whole
// recording or the range chosen), the Spectrum and XY windows and the math channel show the
// refresh shown and gather nothing from it. A refresh that fails the size check shows a note
// above the display, and the picture before it stays.

#include "files/waveformformat.h"
#include "viewer/recordedframes.h"

#include <QMainWindow>

#include <memory>

class AnalysisTools;
class CursorModel;
class FramePlayer;
class LiveDisplay;
class MeasurementsWindow;
class RangeStatistics;
class RecordedSettingsModel;
class RefreshFeed;
class ScreenExport;
class QAction;

namespace Ui {
class RecordingWindow;
}

class RecordingWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows refresh 0 at once (the window takes the refreshes over).
    explicit RecordingWindow(std::unique_ptr<RecordedFrames> frames, QWidget *parent = nullptr);
    ~RecordingWindow() override;

    const RecordedFrames &frames() const { return *m_frames; }
    RefreshFeed *feed() const { return m_feed; }
    FramePlayer *player() const { return m_player; }
    AnalysisTools *analysis() const { return m_analysis; }
    // The refresh shown.
    int index() const { return m_index; }
    // The range chosen (both ends included): the whole recording while none is.
    int rangeFirst() const { return m_rangeFirst; }
    int rangeLast() const { return m_rangeLast; }
    bool hasRange() const { return m_hasRange; }
    // The Measurements window, or null until first opened.
    MeasurementsWindow *measurementsWindow() const { return m_measurements; }
    RangeStatistics *rangeStatistics() const { return m_statistics; }

public slots:
    // Shows refresh `index` (clamped to the recording).
    void showFrame(int index);
    void stepBack();
    void stepForward();
    void showFirst();
    void showLast();
    // Plays from the refresh shown (from the first when the last is shown), or stops.
    void setPlaying(bool playing);
    // 1, 2, 5 or 10 times the recorded pace.
    void setSpeed(double speed);
    // The range for the statistics and the export: refreshes first..last; chooseWhole() for
    // the whole recording again.
    void chooseRange(int first, int last);
    void chooseWhole();
    void openMeasurements();
    // The range as one CSV file with a block per refresh (or, by the filter or extension
    // chosen, a sigrok session or WAV file per refresh); as one CSV file per refresh in a
    // folder. Each asks for the file or folder first; the ...To forms write at once.
    void exportRange();
    void exportRangeToFolder();
    bool exportRangeTo(const QString &path);
    bool exportRangeIntoFolder(const QString &folder);
    // The range as a sigrok session or a WAV file per refresh, beside path and numbered
    // (RangeExport::filePerRefresh), at once: how many files were written, or -1 after a
    // failed write.
    int exportRangeAs(WaveformFormat format, const QString &path);

private:
    void buildActions();
    void measureRange();
    void showRangeText();
    std::optional<double> recordedOffset(int channel) const;

    Ui::RecordingWindow *ui;
    std::unique_ptr<RecordedFrames> m_frames;
    RefreshFeed *m_feed;
    LiveDisplay *m_display;
    FramePlayer *m_player;
    RecordedSettingsModel *m_settings;
    CursorModel *m_cursors;
    AnalysisTools *m_analysis;
    RangeStatistics *m_statistics;
    ScreenExport *m_rangeExport;
    MeasurementsWindow *m_measurements = nullptr; // a child, built when first opened
    QAction *m_play = nullptr;
    int m_index = -1;
    int m_rangeFirst = 0;
    int m_rangeLast = -1;
    bool m_hasRange = false;
    bool m_settingControls = false;
};
