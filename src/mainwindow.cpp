// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "access/accessiblenames.h"
#include "access/displaydescriber.h"
#include "analysis/analysistools.h"
#include "instrument/commandtext.h"
#include "link/connectionwatcher.h"
#include "live/liverefresh.h"
#include "measurewindow/measurementsopener.h"
#include "pages/instrumentpages.h"
#include "pages/pagefollower.h"
#include "pages/settingsreadback.h"
#include "pages/slidersteps.h"
#include "panel/connectionfollowing.h"
#include "panel/console.h"
#include "panel/fileactions.h"
#include "panel/printactions.h"
#include "panel/settingsfollowing.h"
#include "panel/statusbanner.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "remote/scpiservercontrol.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "view/displayroom.h"
#include "view/eventloopprobe.h"
#include "view/livedisplay.h"
#include "view/livenessmarks.h"

namespace {
using SliderSteps::kChannelOffsetSteps;
using SliderSteps::kHorizontalOffsetSteps;
using SliderSteps::kTriggerLevelSteps;
} // namespace

MainWindow::MainWindow(std::unique_ptr<InstrumentLink> link, const ScpiOptions &scpi,
                       QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), m_link(link.release())
{
    ui->setupUi(this);
    m_link->setParent(this);
    m_feed = new RefreshFeed(this);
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
        m_feed, [this](const CycleSnapshot &last) { return m_analysis->csvColumns(last); });
    new PrintActions(this, ui->label, m_feed, ui->actionPrintScreen, ui->btnPrint);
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
    new MeasurementsOpener(
        {m_feed, m_cursors, m_liveness, this, ui->label, ui->statusBar}, ui->actionMeasurements,
        ui->btnMeasurements,
        [this](const CycleSnapshot &s) { return m_analysis->mathMeasurements(s); });
    // The Spectrum and XY windows and the math channel; the spectrum takes off the channels'
    // offsets where the pages show the instrument's own.
    m_analysis = new AnalysisTools(m_feed, this, ui->label, ui->btnSpectrum);
    m_analysis->setOffsetSource(
        [this](int channel) { return instrumentChannelOffset(*m_pages, *this, channel); });
    m_console = new Console(ui->leSCPI, ui->tbSCPI, m_link, this);
    m_horOffset = {ui->sldHorOffset, ui->lcdHorOffset, kHorizontalOffsetSteps};
    m_ch1Offset = {ui->sldCh1Offset, ui->lcdCh1Offset, kChannelOffsetSteps};
    m_ch2Offset = {ui->sldCh2Offset, ui->lcdCh2Offset, kChannelOffsetSteps};
    m_triggerLevel = {ui->slTriggerLevel, ui->lcdTriggerLevel, kTriggerLevelSteps};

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
    m_liveDisplay =
        DisplayRoom::build({this, ui->label, ui->scrollArea, ui->toolBox, ui->cbRefreshRate,
                            ui->btnPause, ui->statusBar, m_feed, m_scheduler, m_liveness, m_cursors,
                            [this](QWidget *picture) { m_analysis->drawMathOver(picture); },
                            m_analysis->menuEntries() +
                                QList<QAction *>{ui->actionReadSettings, ui->actionScpiServer,
                                                 ui->actionPrintScreen, ui->actionMeasurements}});
    serveScpi(scpi);
    // Every control a screen reader reaches has a name; the display says what it shows.
    new DisplayDescriber(ui->label, m_feed, m_liveness, m_scheduler);
    ui->scrollArea->setAccessibleName(tr("Instrument screen and settings pages"));
    AccessibleNames::nameControls(this);
    // The picture follows the feed last: whatever else follows a refresh has it first.
    connect(m_feed, &RefreshFeed::refreshed, m_liveDisplay, &LiveDisplay::show);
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

// The SCPI socket server beside the live panel. A setting from the console or the network is
// read back when the screen header does not report it; any setting starts the statistics
// afresh.
void MainWindow::serveScpi(const ScpiOptions &scpi)
{
    auto *control = new ScpiServerControl(m_link, ui->statusBar, ui->actionScpiServer, this);
    connect(m_link, &InstrumentLink::commandSent, this,
            [this](const QByteArray &command, InstrumentLink::Sender sender) {
                if (sender != InstrumentLink::Sender::Pages)
                    m_readBack->commandSent(command);
                m_feed->publishSettingsSent();
            });
    control->start(scpi);
}

// The settings pages' APPLY.

// The pages follow the instrument and read back what the screen header does not report.
void MainWindow::followInstrument()
{
    m_following =
        new SettingsFollowing(m_link, m_feed, this, ui->actionReadSettings, ui->btnReadSettings);
    m_pages = m_following->pages();
    m_readBack = m_following->readBack();
    m_banner->askAgainWhenMissing(m_feed, m_link);
}

// A page's settings as one job of the link, in order; a field still unknown is left out.
void MainWindow::sendSettings(const QList<Setting> &settings)
{
    QList<QByteArray> commands;
    for (const Setting &setting : settings) {
        if (m_pages->isKnown(setting.field))
            commands.append((setting.header + setting.argument).toLocal8Bit());
    }
    // Once they have gone out, the statistics start afresh. A repeat of a page still waiting to
    // go out (APPLY pressed again while the instrument is slow) goes out once.
    if (!commands.isEmpty())
        m_link->submit(
            commands, this,
            [this](const InstrumentLink::Outcome &) { m_feed->publishSettingsSent(); },
            InstrumentLink::Repeat::Drop);
}

void MainWindow::on_btnGenApply_clicked()
{
    sendSettings({
        {QStringLiteral(":FUNC "), ui->cbGenFunction->currentText(), ui->cbGenFunction},
        {QStringLiteral(":FUNCtion:AMPLitude "), numberArgument(ui->sbAmplitude->value()),
         ui->sbAmplitude},
        {QStringLiteral(":FUNCtion:FREQuency "), numberArgument(ui->sbGenFreq->value()),
         ui->sbGenFreq},
        {QStringLiteral(":FUNCtion:OFFSet "), numberArgument(ui->sbGenOffset->value()),
         ui->sbGenOffset},
        {QStringLiteral(":FUNCtion:WIDTh "), numberArgument(ui->sbGenPWidth->value()),
         ui->sbGenPWidth},
        // The output is switched only as the user chose or the instrument reported.
        {QStringLiteral(":CHAN "), ui->cbGenActive->currentText(), ui->cbGenActive},
    });
}

void MainWindow::on_btnApplyHoriz_clicked()
{
    // The instrument counts the offset the other way round. Negating the integer first keeps
    // a centred slider at "0" rather than "-0".
    const int negatedSteps = -ui->sldHorOffset->value();
    sendSettings({
        {QStringLiteral(":HORIzontal:SCALe "), ui->cbHorScale->currentText(), ui->cbHorScale},
        {QStringLiteral(":HORIzontal:OFFset "),
         numberArgument(negatedSteps / kHorizontalOffsetSteps), ui->sldHorOffset},
    });
}

void MainWindow::applyChannel(const QString &channel, const ChannelControls &controls)
{
    const QString prefix = QLatin1Char(':') + channel;
    sendSettings({
        {prefix + QStringLiteral(":DISPlay "), controls.display->currentText(), controls.display},
        {prefix + QStringLiteral(":COUPling "), controls.coupling->currentText(),
         controls.coupling},
        {prefix + QStringLiteral(":PROBe "), controls.probe->currentText(), controls.probe},
        {prefix + QStringLiteral(":SCALe "), controls.scale->currentText(), controls.scale},
        {prefix + QStringLiteral(":OFFSet "),
         numberArgument(controls.offset->value() / kChannelOffsetSteps), controls.offset},
        {prefix + QStringLiteral(":INVErse "), controls.inverse->currentText(), controls.inverse},
    });
}

void MainWindow::on_btnApplyVertCh1_clicked()
{
    applyChannel(QStringLiteral("CH1"), {ui->cbCh1On, ui->cbCh1Coupling, ui->cbCH1Probe,
                                         ui->cbCh1Scale, ui->sldCh1Offset, ui->cbCh1Inverse});
}

void MainWindow::on_btnApplyVertCh2_clicked()
{
    applyChannel(QStringLiteral("CH2"), {ui->cbCh2On, ui->cbCh2Coupling, ui->cbCH2Probe,
                                         ui->cbCh2Scale, ui->sldCh2Offset, ui->cbCh2Inverse});
}

void MainWindow::on_btnTriggerApply_clicked()
{
    // The rows read source, coupling, mode, slope; the instrument takes the slope before the mode.
    sendSettings({
        {QStringLiteral(":TRIGger:SINGle:SOURce "), ui->cbTrigSource->currentText(),
         ui->cbTrigSource},
        {QStringLiteral(":TRIGger:SINGle:COUPling "), ui->cbTrigCoupling->currentText(),
         ui->cbTrigCoupling},
        {QStringLiteral(":TRIGger:SINGle:EDGe "), ui->cbTrigSlope->currentText(), ui->cbTrigSlope},
        {QStringLiteral(":TRIGger:SINGle:SWEep "), ui->cbTrigMode->currentText(), ui->cbTrigMode},
        {QStringLiteral(":TRIGger:SINGle:EDGE:LEVel "),
         numberArgument(ui->slTriggerLevel->value() / kTriggerLevelSteps) + QLatin1Char('V'),
         ui->slTriggerLevel},
    });
}
