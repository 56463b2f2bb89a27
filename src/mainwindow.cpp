// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "access/accessiblenames.h"
#include "access/displaydescriber.h"
#include "analysis/analysistools.h"
#include "instrument/commandtext.h"
#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"
#include "instrument/settingtable.h"
#include "link/connectionwatcher.h"
#include "link/instrumentlink.h"
#include "measurelog/measurementlogcontroller.h"
#include "measurewindow/measurementswindow.h"
#include "pages/pagefollower.h"
#include "pages/settingsreadback.h"
#include "panel/fileactions.h"
#include "panel/printactions.h"
#include "panel/settingsfollowing.h"
#include "panel/statusbanner.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshcycle.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "remote/scpiservercontrol.h"
#include "screen/connectionindicator.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "screen/pausedscreenoverlay.h"
#include "screen/stalescreenoverlay.h"
#include "screen/waitingscreenoverlay.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"
#include "view/displaymenu.h"
#include "view/displaywindows.h"
#include "view/eventloopprobe.h"
#include "view/livedisplay.h"
#include "view/pagekeys.h"
#include "view/refreshcontrols.h"
#include "view/windowfit.h"
#include "view/windowplacement.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QMessageBox>

#include <cstdlib>

namespace {

constexpr int kRefreshIntervalMs = RefreshScheduler::kDefaultIntervalMs;
constexpr int kNoScopeExitStatus = 255;

// A slider's position in the unit its read-out shows.
double readoutValue(SettingTable::Id id, int position)
{
    return position / double(SettingTable::row(id).argument.stepsPerUnit);
}

} // namespace

MainWindow::MainWindow(const ScpiOptions &scpi, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);

    m_link = new InstrumentLink(this);
    if (!m_link->open()) {
        QMessageBox::warning(this, tr("No Scope"),
                             tr("No Scope connected\n"
                                "Connect Scope and configure as HID-Device\n"
                                "run install.sh as root if you're on Linux\n"
                                "Install Driver if you're on Windows"),
                             QMessageBox::Ok);
        std::exit(kNoScopeExitStatus);
    }

    m_feed = new RefreshFeed(this);
    m_banner = new StatusBanner(ui->statusBar);
    watchConnection();
    identifyInstrument();

    // The form leaves the tool box on "Trigger"; the user starts on "Vertical".
    ui->toolBox->setCurrentIndex(0);

    setUpFileActions();
    new PrintActions(this, ui->label, m_feed, ui->actionPrintScreen, ui->btnPrint);
    followInstrument();
    watchLiveness();
    setUpMeasurements();
    setUpAnalysis();

    m_timer.setInterval(kRefreshIntervalMs);
    // The scheduler paces m_timer; each tick starts the refresh first (unless paused).
    m_scheduler = new RefreshScheduler(&m_timer, this);
    connect(m_scheduler, &RefreshScheduler::refreshDue, this, &MainWindow::updateCharts);
    // A picture is stale after two refresh intervals of the pace chosen; a pause is no failure.
    m_liveness->setRefreshInterval(m_scheduler->effectiveInterval());
    connect(m_scheduler, &RefreshScheduler::intervalChanged, m_liveness,
            &LivenessWatch::setRefreshInterval);
    connect(m_scheduler, &RefreshScheduler::pausedChanged, m_liveness, &LivenessWatch::setPaused);
    // After the refresh of the same tick: while the instrument is gone, look for it again.
    connect(&m_timer, &QTimer::timeout, m_link->watcher(), &ConnectionWatcher::lookWhileLost);
    setUpDisplay();
    serveScpi(scpi);
    // Every control a screen reader reaches has a name; the display says what it shows.
    new DisplayDescriber(ui->label, m_feed, m_liveness, m_scheduler);
    ui->scrollArea->setAccessibleName(tr("Instrument screen and settings pages"));
    AccessibleNames::nameControls(this);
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

// One command/answer exchange on the window's thread, waiting up to 800 ms: only for the
// identification before the window shows, and for tests. Everything else goes through the
// link's queue.
QByteArray MainWindow::send(const QString &cmd)
{
    return m_link->exchangeNow(cmd.toLocal8Bit()).answer;
}

// Both identifications at start: the first answer to the debug output, the second into the
// status-bar banner.
void MainWindow::identifyInstrument()
{
    qDebug() << QString::fromLatin1(send(QStringLiteral("*IDN?")));

    m_banner->setIdentity(QString::fromLatin1(send(QStringLiteral("*IDN?"))));
}

void MainWindow::watchConnection()
{
    m_connectionIndicator = new ConnectionIndicator(ui->statusBar);
    ui->statusBar->addPermanentWidget(m_connectionIndicator);
    m_staleOverlay = new StaleScreenOverlay(ui->label);

    connect(m_link, &InstrumentLink::lost, this, [this] {
        showConnected(false);
        m_feed->publishLinkLost();
    });
    // Replugged: the link has opened the instrument again and identified it as at start.
    connect(m_link, &InstrumentLink::restored, this,
            [this](const QString &firstIdentity, const QString &identity) {
                qDebug() << firstIdentity;
                m_banner->setIdentity(identity);
                showConnected(true);
                m_feed->publishLinkRestored(identity);
            });
}

// The status bar's sign follows the link; the mark over the picture follows the refreshes
// (watchLiveness).
void MainWindow::showConnected(bool connected)
{
    m_connectionIndicator->showConnected(connected);
}

void MainWindow::watchLiveness()
{
    m_liveness = new LivenessWatch(this);
    m_liveness->watch(m_feed);
    connect(m_liveness, &LivenessWatch::changed, this, [this] {
        m_staleOverlay->setTexts(m_liveness->title(), m_liveness->note());
        m_staleOverlay->setStale(m_liveness->isStale());
    });
    // After a failed refresh, answers still waiting would belong to the commands before: the
    // next refresh reads and drops them first.
    connect(m_feed, &RefreshFeed::refreshFailed, m_link, &InstrumentLink::armDrain);
    connect(m_link, &InstrumentLink::lateAnswersDrained, m_liveness,
            [this] { m_liveness->noteLateAnswers(); });
    auto *waiting = new WaitingScreenOverlay(ui->label);
    connect(m_feed, &RefreshFeed::refreshed, waiting, [waiting] { waiting->setWaiting(false); });
}

// The pages follow the instrument and read back what the screen header does not report.
void MainWindow::followInstrument()
{
    m_following =
        new SettingsFollowing(m_link, m_feed, this, ui->actionReadSettings, ui->btnReadSettings);
    m_pages = m_following->pages();
    m_readBack = m_following->readBack();
    m_banner->askAgainWhenMissing(m_feed, m_link);
}

// A new tick: the four queries of one refresh, as one job of the link, so nothing comes
// between them. The window carries on while the instrument answers.
void MainWindow::updateCharts()
{
    m_link->submitRefresh(RefreshCycle::commands(), this,
                          [this](const InstrumentLink::Outcome &done) { showRefresh(done); });
}

void MainWindow::showRefresh(const InstrumentLink::Outcome &done)
{
    qDebug() << QString::number(done.elapsedMs) + QStringLiteral(" ms");

    QList<QByteArray> answers;
    for (const InstrumentLink::Exchange &exchange : done.exchanges)
        answers.append(exchange.answer);
    const RefreshCycle::Result result =
        RefreshCycle::read(answers, m_banner->identity(), QDateTime::currentDateTime());
    if (!result.snapshot) {
        qDebug() << result.ch1Size << result.ch2Size;
        m_feed->publishFailure(result.ch1Size, result.ch2Size);
        m_scheduler->refreshEnded();
        return;
    }
    const CycleSnapshot &snapshot = *result.snapshot;
    m_feed->publish(snapshot);
    m_liveDisplay->show(snapshot);
    m_scheduler->refreshEnded();
}

// Saving the screen and the traces; an export carries the math channel's column while it is on.
void MainWindow::setUpFileActions()
{
    new FileActions(this,
                    {ui->label, ui->actionCopyScreenImage, ui->actionSaveScreenImage,
                     ui->actionExportWaveforms, ui->btnSaveImage, ui->btnExportCsv, ui->statusBar},
                    m_feed,
                    [this](const CycleSnapshot &last) { return m_analysis->csvColumns(last); });
    connect(ui->actionCopyScreenImage, &QAction::triggered, this,
            &MainWindow::on_btnScreenShot_clicked);
}

// The display and the window around it: the refresh rate and pause, full screen and the
// detached display, the window fitted to a small screen, the page keys, what is kept.
void MainWindow::setUpDisplay()
{
    m_pausedOverlay = new PausedScreenOverlay(ui->label);
    connect(m_scheduler, &RefreshScheduler::pausedChanged, m_pausedOverlay,
            &PausedScreenOverlay::setPaused);
    auto *rates =
        new RefreshControls(m_scheduler, ui->cbRefreshRate, ui->btnPause, ui->statusBar, this);
    rates->followPictures(m_feed, m_liveness);
    auto *menu = new DisplayMenu(ui->label, this);
    auto *views = new DisplayWindows(ui->label, m_feed, m_scheduler, menu, this);
    views->setPauseAction(rates->pauseAction());
    views->followLiveness(m_liveness);
    views->setCursorModel(m_cursors);
    views->addOverlay([this](QWidget *picture) { m_analysis->drawMathOver(picture); });
    m_liveDisplay = new LiveDisplay(ui->label, this);
    m_liveDisplay->setOtherViewShown([views] { return views->anyViewShown(); });
    menu->addEntries({rates->rateMenuAction(), rates->pauseAction(), views->fullScreenAction(),
                      views->detachAction()});
    menu->addEntries(m_analysis->menuEntries());
    menu->addEntries({ui->actionReadSettings, ui->actionScpiServer, ui->actionPrintScreen,
                      ui->actionMeasurements});
    // Clicked, the display takes the keyboard: Space then pauses.
    ui->label->setFocusPolicy(Qt::ClickFocus);
    rates->addPauseKey(ui->label, Qt::WidgetShortcut);
    addPageKeys(ui->toolBox, this);

    new WindowFit(this, ui->label, ui->scrollArea);
    new WindowGeometryKeeper(this, QStringLiteral("MainWindow"));
    // Once the window is up: full screen and the detached display, when kept.
    QTimer::singleShot(0, views, &DisplayWindows::restoreKept);
}

// The Measurements window, built when Ctrl+M, the display's context menu or the MISC page's
// button first opens it (a program that never opens it carries none of it), with the
// measurement log on its "Record..." button; the cursors it switches on are drawn over the
// display.
void MainWindow::setUpMeasurements()
{
    m_cursors = new CursorModel(this);
    new CursorOverlay(m_cursors, ui->label);

    ui->actionMeasurements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addAction(ui->actionMeasurements); // the shortcut works anywhere in the window
    const auto open = [this] {
        if (!m_measurements) {
            m_measurements = new MeasurementsWindow(m_feed, m_cursors, this);
            auto *kept =
                new WindowGeometryKeeper(m_measurements, Settings::measurementsWindowGroup());
            if (!kept->restored())
                WindowPlacement::placeBeside(m_measurements, this, ui->label);
            m_measurements->followLiveness(m_liveness);
            AccessibleNames::nameControls(m_measurements);
            m_measurements->setMathSource([this](const CycleSnapshot &snapshot) {
                return m_analysis->mathMeasurements(snapshot);
            });
            new MeasurementLogController(m_measurements->recordButton(), ui->statusBar, m_feed,
                                         m_measurements);
        }
        m_measurements->open();
    };
    connect(ui->actionMeasurements, &QAction::triggered, this, open);
    connect(ui->btnMeasurements, &QPushButton::clicked, this, open);
}

// The Spectrum window (Ctrl+Shift+F, the display's menu, the MISC page's button) and the
// math channel's choice, in a unit of their own.
void MainWindow::setUpAnalysis()
{
    m_analysis = new AnalysisTools(m_feed, this, ui->label, ui->btnSpectrum);
    // The spectrum takes off the channels' offsets where the pages show the instrument's own.
    m_analysis->setOffsetSource(
        [this](int channel) { return m_following->instrumentChannelOffset(channel); });
}

// The SCPI socket server beside the live panel; a setting a client sends is read back when the
// screen header does not report it.
void MainWindow::serveScpi(const ScpiOptions &scpi)
{
    auto *control = new ScpiServerControl(m_link, ui->statusBar, ui->actionScpiServer, this);
    connect(control, &ScpiServerControl::commandSent, m_readBack, &SettingsReadBack::commandSent);
    // A setting changed from the network starts the statistics afresh, as one from the window.
    connect(control, &ScpiServerControl::commandSent, m_feed, &RefreshFeed::publishSettingsSent);
    control->start(scpi);
}

void MainWindow::on_btnSend_clicked()
{
    const QByteArray command = ui->leSCPI->text().toLocal8Bit();
    m_link->submit({command}, this, [this, command](const InstrumentLink::Outcome &done) {
        ui->tbSCPI->setPlainText(QString::fromLocal8Bit(done.answer(0)));
        // A setting the screen header does not report is read back again, and the statistics
        // start afresh after anything but a query.
        m_readBack->commandSent(command);
        if (!SettingTable::isQuery(command))
            m_feed->publishSettingsSent();
    });
}

void MainWindow::on_btnGenApply_clicked()
{
    m_following->apply(SettingTable::Page::Generator);
}

void MainWindow::on_btnScreenShot_clicked()
{
    QApplication::clipboard()->setImage(ui->label->pixmap().toImage(), QClipboard::Clipboard);
}

void MainWindow::on_btnApplyHoriz_clicked()
{
    m_following->apply(SettingTable::Page::Horizontal);
}

void MainWindow::on_sldHorOffset_valueChanged(int)
{
    ui->lcdHorOffset->display(
        readoutValue(SettingTable::Id::HorizontalOffset, ui->sldHorOffset->value()));
}

void MainWindow::on_btnHorOffsZero_clicked()
{
    ui->sldHorOffset->setValue(0);
}

void MainWindow::on_btnApplyVertCh1_clicked()
{
    m_following->apply(SettingTable::Page::Ch1);
}

void MainWindow::on_btnApplyVertCh2_clicked()
{
    m_following->apply(SettingTable::Page::Ch2);
}

void MainWindow::on_btnCh1OffsetZero_clicked()
{
    ui->sldCh1Offset->setValue(0);
}

void MainWindow::on_btnCh2OffsetZero_clicked()
{
    ui->sldCh2Offset->setValue(0);
}

void MainWindow::on_sldCh1Offset_valueChanged(int)
{
    ui->lcdCh1Offset->display(readoutValue(SettingTable::Id::Ch1Offset, ui->sldCh1Offset->value()));
}

void MainWindow::on_sldCh2Offset_valueChanged(int)
{
    ui->lcdCh2Offset->display(readoutValue(SettingTable::Id::Ch2Offset, ui->sldCh2Offset->value()));
}

void MainWindow::on_btnTriggerApply_clicked()
{
    m_following->apply(SettingTable::Page::Trigger);
}

void MainWindow::on_slTriggerLevel_valueChanged(int)
{
    ui->lcdTriggerLevel->display(
        readoutValue(SettingTable::Id::TriggerLevel, ui->slTriggerLevel->value()));
}

void MainWindow::on_btnTriggerLevelZero_clicked()
{
    ui->slTriggerLevel->setValue(0);
}
