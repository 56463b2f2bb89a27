// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/settingtable.h"
#include "link/instrumentlink.h"
#include "live/liverefresh.h"
#include "panel/console.h"
#include "panel/fileactions.h"
#include "panel/settingsfollowing.h"
#include "panel/sliderreadout.h"
#include "recorder/recordinglimit.h"
#include "remote/scpioptions.h"
#include "response/sweepplan.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <memory>

class LiveDisplay;
class LivenessWatch;
class CursorModel;
class TriggerLevelFollowing;
class AnalysisTools;
class ReferenceTraces;
class FrequencyResponseTools;
class HistoryBrowser;
class RecordingController;
class HistoryControls;
class RefreshFeed;
class RefreshScheduler;
class StatusBanner;

namespace Ui {
class MainWindow;
}

// The program's main window: it owns the form, the link to the instrument and the refresh
// timer, and builds the rooms that follow the instrument and wires them to each other. It
// makes no exchange of its own: every one goes through the link's queue.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // link: the instrument, opened; the window keeps it. scpi: the SCPI server the command line
    // asked for (off by default).
    explicit MainWindow(std::unique_ptr<InstrumentLink> link, const ScpiOptions &scpi = {},
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Records every refresh into `path` from now on, as --record FILE asks: false, with the
    // reason shown and written to stderr, when the file cannot be written (one that exists is
    // never replaced from the command line).
    bool recordFromStart(const QString &path, const RecordingLimit::Limit &limit);
    // --sweep without --headless: the Frequency Response window opens and runs that sweep.
    // csvPath: where the points go when it ends (none when empty).
    void sweepFromStart(const SweepPlan::Settings &settings, const QString &csvPath = {});

protected:
    // A sweep running is cancelled and its settings put back before the link closes.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void updateCharts() { m_refresh->start(); }
    void on_btnSend_clicked() { m_console->send(); }
    void on_btnGenApply_clicked() { m_following->apply(SettingTable::Page::Generator); }
    void on_btnScreenShot_clicked() { m_files->copyScreenImage(); }
    void on_btnApplyHoriz_clicked() { m_following->apply(SettingTable::Page::Horizontal); }
    void on_sldHorOffset_valueChanged(int) { m_horOffset.show(); }
    void on_btnHorOffsZero_clicked() { m_horOffset.zero(); }
    void on_btnApplyVertCh1_clicked() { m_following->apply(SettingTable::Page::Ch1); }
    void on_btnCh1OffsetZero_clicked() { m_ch1Offset.zero(); }
    void on_btnCh2OffsetZero_clicked() { m_ch2Offset.zero(); }
    void on_sldCh1Offset_valueChanged(int) { m_ch1Offset.show(); }
    void on_sldCh2Offset_valueChanged(int) { m_ch2Offset.show(); }
    void on_btnApplyVertCh2_clicked() { m_following->apply(SettingTable::Page::Ch2); }
    void on_btnTriggerApply_clicked() { m_following->apply(SettingTable::Page::Trigger); }
    void on_slTriggerLevel_valueChanged(int) { m_triggerLevel.show(); }
    void on_btnTriggerLevelZero_clicked() { m_triggerLevel.zero(); }

private:
    void followInstrument();
    void serveScpi(const ScpiOptions &scpi);

    Ui::MainWindow *ui;
    // The instrument: its device, every exchange (in a thread of its own), unplug and replug.
    InstrumentLink *m_link = nullptr;
    QTimer m_timer;
    // The status bar's banner, with the instrument's identity as an export names it.
    StatusBanner *m_banner = nullptr;
    // Each refresh handed on: the last good one is what the picture on screen was drawn from.
    RefreshFeed *m_feed = nullptr; // the instrument's refreshes; a child of the window
    // The refresh the views show: the live one, or one from before.
    RefreshFeed *m_shown = nullptr;
    HistoryBrowser *m_history = nullptr;
    HistoryControls *m_historyControls = nullptr;
    RecordingController *m_recording = nullptr;
    // The frequency-response analyser (Ctrl+Shift+B), built when first opened.
    FrequencyResponseTools *m_response = nullptr;
    // The pace of the refresh (it drives m_timer), the refresh itself and the picture.
    RefreshScheduler *m_scheduler = nullptr;
    LiveRefresh *m_refresh = nullptr;
    LiveDisplay *m_liveDisplay = nullptr;
    // Whether the picture is live, and the pages that follow the instrument.
    LivenessWatch *m_liveness = nullptr;
    SettingsFollowing *m_following = nullptr;
    // The cursors over the display, the spectrum and the math channel.
    CursorModel *m_cursors = nullptr;
    TriggerLevelFollowing *m_triggerMarker = nullptr;
    AnalysisTools *m_analysis = nullptr;
    ReferenceTraces *m_references = nullptr;
    // The MISC page: saving, the console; the pages' sliders with their read-outs.
    FileActions *m_files = nullptr;
    Console *m_console = nullptr;
    SliderReadout m_horOffset, m_ch1Offset, m_ch2Offset, m_triggerLevel;
};
