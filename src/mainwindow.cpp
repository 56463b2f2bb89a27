// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "access/accessiblenames.h"
#include "access/displaydescriber.h"
#include "analysis/analysistools.h"
#include "analysis/referencetraces.h"
#include "history/historybrowser.h"
#include "history/historycontrols.h"
#include "instrument/settingtable.h"
#include "link/connectionwatcher.h"
#include "live/liverefresh.h"
#include "measurewindow/measurementsopener.h"
#include "pages/settingsreadback.h"
#include "panel/connectionfollowing.h"
#include "panel/console.h"
#include "panel/fileactions.h"
#include "panel/printactions.h"
#include "panel/settingsfollowing.h"
#include "panel/statusbanner.h"
#include "panel/triggerlevelfollowing.h"
#include "recorder/recordingcontroller.h"
#include "recording/recordingwriter.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "remote/scpiservercontrol.h"
#include "response/frequencyresponsetools.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "screen/triggerleveloverlay.h"
#include "view/displayroom.h"
#include "view/eventloopprobe.h"
#include "view/livedisplay.h"
#include "view/livenessmarks.h"
#include "viewer/recordingdialog.h"

#include <QCloseEvent>

#include <cstdio>

namespace {
// A slider's steps per unit of what its setting sends.
double stepsOf(SettingTable::Id id)
{
    return SettingTable::row(id).argument.stepsPerUnit;
}
} // namespace

MainWindow::MainWindow(std::unique_ptr<InstrumentLink> link, const ScpiOptions &scpi,
                       QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), m_link(link.release())
{
    ui->setupUi(this);
    m_link->setParent(this);
    m_feed = new RefreshFeed(this);
    m_feed->setObjectName(QStringLiteral("liveFeed"));
    m_shown = new RefreshFeed(this);
    m_shown->setObjectName(QStringLiteral("shownFeed"));
    m_banner = new StatusBanner(ui->statusBar);
    ConnectionFollowing::follow(m_link, m_feed, m_banner, ui->statusBar);
    m_banner->setIdentity(m_link->identify());
    // The form leaves the tool box on "Trigger"; the user starts on "Vertical".
    ui->toolBox->setCurrentIndex(0);

    // Saving the screen and the traces; an export carries the math channel's column while on.
    m_files = new FileActions(
        this,
        {ui->label, ui->actionCopyScreenImage, ui->actionSaveScreenImage, ui->actionExportWaveforms,
         ui->btnSaveImage, ui->btnExportCsv, ui->statusBar},
        m_shown, [this](const CycleSnapshot &last) { return m_analysis->csvColumns(last); });
    new PrintActions(this, ui->label, m_shown, ui->actionPrintScreen, ui->btnPrint);
    followInstrument();
    m_liveness = LivenessMarks::watch(m_feed, ui->label, this);
    // After a failed refresh, answers still waiting would belong to the commands before: the
    // next refresh reads and drops them first.
    connect(m_feed, &RefreshFeed::refreshFailed, m_link, &InstrumentLink::armDrain);
    connect(m_link, &InstrumentLink::lateAnswersDrained, m_liveness,
            [this] { m_liveness->noteLateAnswers(); });
    // The cursors the Measurements window switches on are drawn over the display.
    m_cursors = new CursorModel(this);
    new CursorOverlay(m_cursors, ui->label);
    // The trigger level's marker, and where a pending level would be, over every display.
    m_triggerMarker = new TriggerLevelFollowing(m_shown, m_following->settings(), this);
    new TriggerLevelOverlay(m_triggerMarker->model(), ui->label);
    new MeasurementsOpener(
        {m_shown, m_feed, m_cursors, m_liveness, this, ui->label, ui->statusBar},
        ui->actionMeasurements, ui->btnMeasurements,
        [this](const CycleSnapshot &s) { return m_analysis->mathMeasurements(s); },
        [this](const CycleSnapshot &s) { return m_analysis->mathCursorTrace(s); });
    // The Spectrum and XY windows and the math channel; the spectrum takes off the channels'
    // offsets where the pages show the instrument's own.
    m_analysis = new AnalysisTools(m_shown, this, ui->label, ui->btnSpectrum);
    m_analysis->setOffsetSource(
        [this](int channel) { return m_following->instrumentChannelOffset(channel); });
    // References A and B over the display, saved from the refresh the views show.
    m_references = new ReferenceTraces(m_shown, this, ui->label);
    m_console = new Console(ui->leSCPI, ui->tbSCPI, m_link, this);
    using SettingTable::Id;
    m_horOffset = {ui->sldHorOffset, ui->lcdHorOffset, stepsOf(Id::HorizontalOffset)};
    m_ch1Offset = {ui->sldCh1Offset, ui->lcdCh1Offset, stepsOf(Id::Ch1Offset)};
    m_ch2Offset = {ui->sldCh2Offset, ui->lcdCh2Offset, stepsOf(Id::Ch2Offset)};
    m_triggerLevel = {ui->slTriggerLevel, ui->lcdTriggerLevel, stepsOf(Id::TriggerLevel)};

    // The scheduler paces m_timer; each tick starts the refresh first (unless paused).
    m_timer.setInterval(RefreshScheduler::kDefaultIntervalMs);
    m_scheduler = new RefreshScheduler(&m_timer, this);
    m_refresh = new LiveRefresh(
        m_link, m_feed, m_scheduler, [this] { return m_banner->identity(); }, this);
    connect(m_scheduler, &RefreshScheduler::refreshDue, this, &MainWindow::updateCharts);
    // A picture is stale after two refresh intervals of the pace chosen; a pause is no failure.
    m_liveness->setRefreshInterval(m_scheduler->effectiveInterval());
    connect(m_scheduler, &RefreshScheduler::intervalChanged, m_liveness,
            &LivenessWatch::setRefreshInterval);
    connect(m_scheduler, &RefreshScheduler::pausedChanged, m_liveness, &LivenessWatch::setPaused);
    // After the refresh of the same tick: while the instrument is gone, look for it again.
    connect(&m_timer, &QTimer::timeout, m_link->watcher(), &ConnectionWatcher::lookWhileLost);
    // The refreshes kept to step back through; the views show the refresh it hands on.
    m_history = new HistoryBrowser(m_feed, m_shown, m_following->settings(), this);
    // A recording opens in a window of its own (Ctrl+O); the live window goes on.
    RecordingDialog::wire(ui->actionOpenRecording, this);
    // Every refresh into a file (Ctrl+R, the MISC page's Record...).
    m_recording =
        new RecordingController({this, ui->actionRecord, ui->btnRecord, ui->statusBar, m_feed,
                                 m_following->settings(), [this] { return m_banner->identity(); }});
    // The frequency-response analyser: its sweep measures the instrument's own refreshes.
    m_response = new FrequencyResponseTools({this, ui->btnFrequencyResponse, m_link, m_feed,
                                             m_following->settings(), m_following->pages(),
                                             m_scheduler, [this] { return m_banner->identity(); }});
    m_historyControls = new HistoryControls(m_history, {this, ui->label, ui->statusBar, nullptr});
    m_liveDisplay = DisplayRoom::build(
        {this, ui->label, ui->scrollArea, ui->toolBox, ui->cbRefreshRate, ui->btnPause,
         ui->statusBar, m_feed, m_shown, m_scheduler, m_liveness, m_cursors,
         [this](QWidget *picture) {
             new TriggerLevelOverlay(m_triggerMarker->model(), picture);
             m_analysis->drawMathOver(picture);
             m_references->drawOver(picture);
             m_historyControls->markOver(picture);
         },
         m_analysis->menuEntries() +
             QList<QAction *>{ui->actionReadSettings, ui->actionScpiServer, ui->actionPrintScreen,
                              ui->actionMeasurements, ui->actionRecord, ui->actionOpenRecording,
                              m_response->action()} +
             m_references->menuEntries()});
    serveScpi(scpi);
    // Every control a screen reader reaches has a name; the display says what it shows.
    m_historyControls->setDescriber(
        new DisplayDescriber(ui->label, m_shown, m_liveness, m_scheduler));
    ui->scrollArea->setAccessibleName(tr("Instrument screen and settings pages"));
    AccessibleNames::nameControls(this);
    // The picture follows the feed last: whatever else follows a refresh has it first. The
    // history hands each live refresh on to the views' feed after every other live follower.
    connect(m_shown, &RefreshFeed::refreshed, m_liveDisplay, &LiveDisplay::show);
    m_history->followLive();
    m_scheduler->start();
    // Measured from the first refresh on: the window's first show and paint come before it.
    connect(
        m_scheduler, &RefreshScheduler::refreshDue, this,
        [this] { EventLoopProbe::startIfAsked(this); }, Qt::SingleShotConnection);
}

MainWindow::~MainWindow()
{
    m_timer.stop();
    delete ui;
    // The link, a child, then waits for an exchange in flight and releases the device.
}

bool MainWindow::recordFromStart(const QString &path, const RecordingLimit::Limit &limit)
{
    RecordDialog::Choices choices = m_recording->proposedChoices();
    choices.path = path;
    choices.limit = limit;
    choices.rearm = false;
    choices.overwrite = false;
    if (m_recording->start(choices))
        return true;
    std::fputs(qPrintable(QCoreApplication::applicationName().toLower() + QStringLiteral(": ") +
                          m_recording->writer()->errorString() + QLatin1Char('\n')),
               stderr);
    return false;
}

void MainWindow::sweepFromStart(const SweepPlan::Settings &settings, const QString &csvPath)
{
    m_response->sweepFromStart(settings, csvPath);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_response->finishBeforeClose();
    QMainWindow::closeEvent(event);
}

// The SCPI socket server beside the live panel. A setting from the console or the network is
// read back when the screen header does not report it; any setting starts the statistics
// afresh.
void MainWindow::serveScpi(const ScpiOptions &scpi)
{
    auto *control = new ScpiServerControl(m_link, ui->statusBar, ui->actionScpiServer, this);
    connect(m_link, &InstrumentLink::commandSent, this,
            [this](const QByteArray &command, InstrumentLink::Sender sender) {
                if (sender != InstrumentLink::Sender::Pages)
                    m_following->readBack()->commandSent(command);
                m_feed->publishSettingsSent();
            });
    control->start(scpi);
}

// The pages follow the instrument through the settings model and read back what the screen
// header does not report; each page's APPLY sends that page from the model.
void MainWindow::followInstrument()
{
    m_following =
        new SettingsFollowing(m_link, m_feed, this, ui->actionReadSettings, ui->btnReadSettings);
    m_banner->askAgainWhenMissing(m_feed, m_link);
}
