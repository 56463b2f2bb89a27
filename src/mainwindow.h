// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "link/instrumentlink.h"
#include "remote/scpioptions.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QTimer>

class ConnectionIndicator;
class LiveDisplay;
class LivenessWatch;
class PageFollower;
class CursorModel;
class MeasurementsWindow;
class AnalysisTools;
class QComboBox;
class PausedScreenOverlay;
class QSlider;
class SettingsReadBack;
class RefreshFeed;
class RefreshScheduler;
class SettingsFollowing;
class StatusBanner;
class StaleScreenOverlay;

namespace Ui {
class MainWindow;
}

// The program's main window: it owns the form, the link to the instrument and the refresh
// timer, and wires the units that follow the instrument to each other. Every exchange goes
// through the link's queue; send() waits for one, for the identification at start and tests.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // scpi: the SCPI server the command line asked for (off by default).
    explicit MainWindow(const ScpiOptions &scpi = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void updateCharts();
    void on_btnSend_clicked();
    void on_btnGenApply_clicked();
    void on_btnScreenShot_clicked();
    void on_btnApplyHoriz_clicked();
    void on_sldHorOffset_valueChanged(int value);
    void on_btnHorOffsZero_clicked();
    void on_btnApplyVertCh1_clicked();
    void on_btnCh1OffsetZero_clicked();
    void on_btnCh2OffsetZero_clicked();
    void on_sldCh1Offset_valueChanged(int value);
    void on_sldCh2Offset_valueChanged(int value);
    void on_btnApplyVertCh2_clicked();
    void on_btnTriggerApply_clicked();
    void on_slTriggerLevel_valueChanged(int value);
    void on_btnTriggerLevelZero_clicked();

private:
    QByteArray send(const QString &cmd);
    void showRefresh(const InstrumentLink::Outcome &done);
    void identifyInstrument();
    void watchConnection();
    void showConnected(bool connected);
    void setUpFileActions();
    void setUpDisplay();
    void watchLiveness();
    void followInstrument();
    void setUpMeasurements();
    void setUpAnalysis();
    void serveScpi(const ScpiOptions &scpi);

    Ui::MainWindow *ui;
    // The instrument: its device, every exchange (in a thread of its own), unplug and replug.
    InstrumentLink *m_link = nullptr;
    QTimer m_timer;
    // The status bar's banner, with the instrument's identity as an export names it.
    StatusBanner *m_banner = nullptr;
    // Each refresh handed on: the last good one is what the picture on screen was drawn from.
    RefreshFeed *m_feed = nullptr; // a child of the window
    // The link's state in the status bar.
    ConnectionIndicator *m_connectionIndicator = nullptr;
    StaleScreenOverlay *m_staleOverlay = nullptr;
    // The pace of the refresh (it drives m_timer) and the mark over a paused picture.
    RefreshScheduler *m_scheduler = nullptr;
    PausedScreenOverlay *m_pausedOverlay = nullptr;
    LiveDisplay *m_liveDisplay = nullptr;
    // Whether the picture is live, and the pages that follow the instrument.
    LivenessWatch *m_liveness = nullptr;
    SettingsFollowing *m_following = nullptr;
    PageFollower *m_pages = nullptr;        // m_following's
    SettingsReadBack *m_readBack = nullptr; // m_following's
    // The Measurements window (built when first opened) and the cursors over the display.
    CursorModel *m_cursors = nullptr;
    MeasurementsWindow *m_measurements = nullptr;
    // The spectrum and the math channel (their windows built when first opened).
    AnalysisTools *m_analysis = nullptr;

    friend class TransportTest; // drives send() directly against the emulated instrument
};
