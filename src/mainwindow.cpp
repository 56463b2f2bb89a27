// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "analysis/analysistools.h"
#include "appidentity.h"
#include "files/savednotice.h"
#include "files/screenexport.h"
#include "files/waveformcsv.h"
#include "instrument/commandtext.h"
#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"
#include "link/connectionwatcher.h"
#include "measure/measurementlogcontroller.h"
#include "measure/measurementswindow.h"
#include "pages/instrumentpages.h"
#include "pages/pagefollower.h"
#include "pages/slidersteps.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "screen/connectionindicator.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "screen/pausedscreenoverlay.h"
#include "screen/screenimage.h"
#include "screen/stalescreenoverlay.h"
#include "settings/windowgeometrykeeper.h"
#include "view/displaymenu.h"
#include "view/displaywindows.h"
#include "view/pagekeys.h"
#include "view/refreshcontrols.h"
#include "view/windowfit.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QMessageBox>

#include <libusb.h>

#include <cstdlib>

namespace {

using Instrument::BULK_EP_IN;
using Instrument::BULK_EP_OUT;
using Instrument::kProductId;
using Instrument::kReadBufferSize;
using Instrument::kReadTimeoutMs;
using Instrument::kVendorId;
using Instrument::kWriteTimeoutMs;

constexpr int kRefreshIntervalMs = RefreshScheduler::kDefaultIntervalMs;
// How long the status bar says where a saved file went before the banner is back.
constexpr int kSavedNoticeMs = 5000;
constexpr int kNoScopeExitStatus = 255;

using SliderSteps::kChannelOffsetSteps;
using SliderSteps::kHorizontalOffsetSteps;
using SliderSteps::kTriggerLevelSteps;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), m_dev(nullptr)
{
    ui->setupUi(this);

    if (libusb_init(&m_ctx) == LIBUSB_SUCCESS) {
        libusb_set_option(m_ctx, LIBUSB_OPTION_LOG_LEVEL, LIBUSB_LOG_LEVEL_NONE);
        m_dev = libusb_open_device_with_vid_pid(m_ctx, kVendorId, kProductId);
    } else {
        m_ctx = nullptr;
    }

    if (!m_dev) {
        if (m_ctx)
            libusb_exit(m_ctx);
        m_ctx = nullptr;
        QMessageBox::warning(this, tr("No Scope"),
                             tr("No Scope connected\n"
                                "Connect Scope and configure as HID-Device\n"
                                "run install.sh as root if you're on Linux\n"
                                "Install Driver if you're on Windows"),
                             QMessageBox::Ok);
        std::exit(kNoScopeExitStatus);
    }

    m_feed = new RefreshFeed(this);
    watchConnection();
    identifyInstrument();

    // The form leaves the tool box on "Trigger"; the user starts on "Vertical".
    ui->toolBox->setCurrentIndex(0);

    setUpFileActions();
    followInstrument();
    watchLiveness();
    setUpMeasurements();
    setUpAnalysis();

    m_timer.setInterval(kRefreshIntervalMs);
    // The scheduler paces m_timer; each tick runs the refresh first (unless paused).
    m_scheduler = new RefreshScheduler(&m_timer, this);
    // Before the refresh: after a failed one, answers still waiting would belong to the
    // commands before, so they are read and dropped first.
    connect(m_scheduler, &RefreshScheduler::refreshDue, this, [this] {
        if (m_drain.drainIfArmed(m_dev) > 0)
            m_liveness->noteLateAnswers();
    });
    connect(m_scheduler, &RefreshScheduler::refreshDue, this, &MainWindow::updateCharts);
    // A picture is stale after two refresh intervals of the pace chosen; a pause is no failure.
    m_liveness->setRefreshInterval(m_scheduler->effectiveInterval());
    connect(m_scheduler, &RefreshScheduler::intervalChanged, m_liveness,
            &LivenessWatch::setRefreshInterval);
    connect(m_scheduler, &RefreshScheduler::pausedChanged, m_liveness, &LivenessWatch::setPaused);
    // After the refresh of the same tick: while the instrument is gone, look for it again.
    connect(&m_timer, &QTimer::timeout, m_connection, &ConnectionWatcher::lookWhileLost);
    setUpDisplay();
    m_scheduler->start();
}

MainWindow::~MainWindow()
{
    m_timer.stop();
    delete ui;
    // The watcher leaves libusb's callbacks before the device and the context go.
    delete m_connection;
    m_connection = nullptr;
    // The window lives until the process ends; releasing the device here keeps a window's
    // lifetime self-contained (and lets a test build one window after another).
    if (m_dev)
        libusb_close(m_dev);
    if (m_ctx)
        libusb_exit(m_ctx);
}

// One command/answer exchange: a bulk write of the command, then a bulk read of the answer.
// Blocks the GUI thread for up to 800 ms; exchanges therefore never overlap, which is what
// makes the one process-wide receive buffer safe.
QByteArray MainWindow::send(const QString &cmd)
{
    static unsigned char dataRead[kReadBufferSize] = {};

    QByteArray dataWrite = cmd.toLocal8Bit();
    int written = 0;
    libusb_bulk_transfer(m_dev, BULK_EP_OUT, reinterpret_cast<unsigned char *>(dataWrite.data()),
                         int(dataWrite.size()), &written, kWriteTimeoutMs);

    // libusb leaves the count untouched when a transfer cannot even be submitted.
    int actual_length = 0;
    const int readResult = libusb_bulk_transfer(m_dev, BULK_EP_IN, dataRead, kReadBufferSize,
                                                &actual_length, kReadTimeoutMs);
    actual_length = qBound(0, actual_length, kReadBufferSize);
    // A vanished device fails at once; the watcher takes note (the answer stays as it is).
    if (m_connection)
        m_connection->noteTransferResult(readResult);

    // Only the bytes this read delivered: never a stale tail of an earlier, longer answer.
    QByteArray retVal(reinterpret_cast<const char *>(dataRead), actual_length);
    return retVal;
}

// Both identifications, at start and after every replug: the first answer to the debug
// output, the second into the status-bar banner.
void MainWindow::identifyInstrument()
{
    qDebug() << QString::fromLatin1(send(QStringLiteral("*IDN?")));

    m_identity = QString::fromLatin1(send(QStringLiteral("*IDN?")));
    showBanner();
}

void MainWindow::watchConnection()
{
    m_connectionIndicator = new ConnectionIndicator(ui->statusBar);
    ui->statusBar->addPermanentWidget(m_connectionIndicator);
    m_staleOverlay = new StaleScreenOverlay(ui->label);

    m_connection = new ConnectionWatcher(m_ctx, ConnectionWatcher::Noticing::Automatic, this);
    m_connection->watch(m_dev);
    connect(m_connection, &ConnectionWatcher::lost, this, [this] {
        showConnected(false);
        m_feed->publishLinkLost();
    });
    connect(m_connection, &ConnectionWatcher::arrived, this, [this] { reconnect(); });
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
    connect(m_feed, &RefreshFeed::refreshFailed, this, [this] { m_drain.arm(); });
    connect(m_feed, &RefreshFeed::linkRestored, this, [this] { m_drain.disarm(); });
}

// Each page field the instrument reports follows it; the others keep the user's values.
void MainWindow::followInstrument()
{
    m_pages = new PageFollower(this);
    connect(m_feed, &RefreshFeed::refreshed, m_pages, &PageFollower::showInstrument);
    bindInstrumentPages(*m_pages, *ui);
}

// The instrument is attached again: open it, then release the dead handle (until the new one
// is open the dead one stays, so send() always has a handle), and identify it as at start.
void MainWindow::reconnect()
{
    if (m_connection->isConnected())
        return;
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(m_ctx, kVendorId, kProductId);
    if (!handle)
        return; // gone again, or not ready yet: the next arrival or refresh tries again
    libusb_close(m_dev);
    m_dev = handle;
    m_connection->watch(m_dev);
    identifyInstrument();
    showConnected(m_connection->isConnected());
    if (m_connection->isConnected())
        m_feed->publishLinkRestored(m_identity);
}

void MainWindow::updateCharts()
{
    QElapsedTimer timer;
    timer.start();

    const ScreenHeader header = readScreenHeader(send(QStringLiteral(":DATa:WAVe:SCReen:HEAD?")));
    const QByteArray offsetAnswer = send(QStringLiteral(":HORIzontal:OFFset?"));
    const float hoffset = readHorizontalOffset(offsetAnswer);
    const QByteArray data1 = send(QStringLiteral(":DATA:WAVE:SCREen:CH1?"));
    const QByteArray data2 = send(QStringLiteral(":DATA:WAVE:SCREen:CH2?"));

    qDebug() << QString::number(timer.elapsed()) + QStringLiteral(" ms");

    if (data1.size() != kWaveformAnswerSize || data2.size() != kWaveformAnswerSize) {
        qDebug() << data1.size() << data2.size();
        m_feed->publishFailure(data1.size(), data2.size());
        return;
    }
    m_feed->publish(CycleSnapshot{header, hoffset, data1, data2, m_identity,
                                  QDateTime::currentDateTime(),
                                  reportedHorizontalOffset(offsetAnswer).has_value()});
    ui->btnExportCsv->setEnabled(true);
    ui->actionExportWaveforms->setEnabled(true);
    ui->label->setPixmap(drawScreenImage(header, hoffset, data1, data2));
}

void MainWindow::showBanner()
{
    ui->statusBar->showMessage(QString(AppIdentity::kApplicationVersion) + QStringLiteral(" - ") +
                               QStringLiteral(__DATE__) + QStringLiteral(" - ") + m_identity +
                               QStringLiteral(" - ") + QString(AppIdentity::kWebAddress));
}

// Saving the screen and the traces: two buttons on the MISC page, a context menu on the
// screen display and two shortcuts. Export waits for the first refresh that has data.
void MainWindow::setUpFileActions()
{
    m_export = new ScreenExport(this);
    // Where a saved file went, for a few seconds; then the banner again (a message that runs
    // out leaves the status bar empty).
    connect(m_export, &ScreenExport::saved, this, [this](const QString &path) {
        ui->statusBar->showMessage(savedNotice(path), kSavedNoticeMs);
    });
    connect(ui->statusBar, &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (message.isEmpty())
            showBanner();
    });

    ui->actionSaveScreenImage->setShortcut(QKeySequence::Save);
    ui->actionExportWaveforms->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui->label->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Actions of a widget that is always shown: their shortcuts work anywhere in the window.
    ui->label->addActions(
        {ui->actionCopyScreenImage, ui->actionSaveScreenImage, ui->actionExportWaveforms});

    ui->btnExportCsv->setEnabled(false);
    ui->actionExportWaveforms->setEnabled(false);

    connect(ui->actionCopyScreenImage, &QAction::triggered, this,
            &MainWindow::on_btnScreenShot_clicked);
    connect(ui->actionSaveScreenImage, &QAction::triggered, this, &MainWindow::saveScreenImage);
    connect(ui->btnSaveImage, &QPushButton::clicked, this, &MainWindow::saveScreenImage);
    connect(ui->actionExportWaveforms, &QAction::triggered, this, &MainWindow::exportWaveforms);
    connect(ui->btnExportCsv, &QPushButton::clicked, this, &MainWindow::exportWaveforms);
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
    auto *menu = new DisplayMenu(ui->label, this);
    auto *views = new DisplayWindows(ui->label, m_feed, m_scheduler, menu, this);
    views->setPauseAction(rates->pauseAction());
    views->followLiveness(m_liveness);
    views->setCursorModel(m_cursors);
    menu->addEntries({rates->rateMenuAction(), rates->pauseAction(), views->fullScreenAction(),
                      views->detachAction()});
    menu->addEntries(m_analysis->menuEntries());
    menu->addEntries({ui->actionMeasurements});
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
            new WindowGeometryKeeper(m_measurements, QStringLiteral("measurementsWindow"));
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
}

void MainWindow::saveScreenImage()
{
    // The very image "ScreenShot" copies: the label's picture at its own size.
    m_export->saveImage(ui->label->pixmap().toImage());
}

void MainWindow::exportWaveforms()
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (!last)
        return;
    m_export->exportCsv(waveformCsv(*last, last->identity, QDateTime::currentDateTime(),
                                    m_analysis->csvColumns(*last)));
}

void MainWindow::on_btnSend_clicked()
{
    const QByteArray answer = send(ui->leSCPI->text());
    ui->tbSCPI->setPlainText(QString::fromLocal8Bit(answer));
}

void MainWindow::on_btnGenApply_clicked()
{
    send(QStringLiteral(":FUNC ") + ui->cbGenFunction->currentText());
    send(QStringLiteral(":FUNCtion:AMPLitude ") + numberArgument(ui->sbAmplitude->value()));
    send(QStringLiteral(":FUNCtion:FREQuency ") + numberArgument(ui->sbGenFreq->value()));
    send(QStringLiteral(":FUNCtion:OFFSet ") + numberArgument(ui->sbGenOffset->value()));
    send(QStringLiteral(":FUNCtion:WIDTh ") + numberArgument(ui->sbGenPWidth->value()));
    send(QStringLiteral(":CHAN ") + ui->cbGenActive->currentText());
}

void MainWindow::on_btnScreenShot_clicked()
{
    QApplication::clipboard()->setImage(ui->label->pixmap().toImage(), QClipboard::Clipboard);
}

void MainWindow::on_btnApplyHoriz_clicked()
{
    send(QStringLiteral(":HORIzontal:SCALe ") + ui->cbHorScale->currentText());
    // The instrument counts the offset the other way round. Negating the integer first keeps
    // a centred slider at "0" rather than "-0".
    const int negatedSteps = -ui->sldHorOffset->value();
    send(QStringLiteral(":HORIzontal:OFFset ") +
         numberArgument(negatedSteps / kHorizontalOffsetSteps));
}

void MainWindow::on_sldHorOffset_valueChanged(int)
{
    ui->lcdHorOffset->display(ui->sldHorOffset->value() / kHorizontalOffsetSteps);
}

void MainWindow::on_btnHorOffsZero_clicked()
{
    ui->sldHorOffset->setValue(0);
}

void MainWindow::applyChannel(const QString &channel, const ChannelControls &controls)
{
    const QString prefix = QLatin1Char(':') + channel;
    send(prefix + QStringLiteral(":DISPlay ") + controls.display->currentText());
    send(prefix + QStringLiteral(":COUPling ") + controls.coupling->currentText());
    send(prefix + QStringLiteral(":PROBe ") + controls.probe->currentText());
    send(prefix + QStringLiteral(":SCALe ") + controls.scale->currentText());
    send(prefix + QStringLiteral(":OFFSet ") +
         numberArgument(controls.offset->value() / kChannelOffsetSteps));
    send(prefix + QStringLiteral(":INVErse ") + controls.inverse->currentText());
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
    ui->lcdCh1Offset->display(ui->sldCh1Offset->value() / kChannelOffsetSteps);
}

void MainWindow::on_sldCh2Offset_valueChanged(int)
{
    ui->lcdCh2Offset->display(ui->sldCh2Offset->value() / kChannelOffsetSteps);
}

void MainWindow::on_btnTriggerApply_clicked()
{
    // The rows read source, coupling, mode, slope; the instrument takes the slope before the mode.
    send(QStringLiteral(":TRIGger:SINGle:SOURce ") + ui->cbTrigSource->currentText());
    send(QStringLiteral(":TRIGger:SINGle:COUPling ") + ui->cbTrigCoupling->currentText());
    send(QStringLiteral(":TRIGger:SINGle:EDGe ") + ui->cbTrigSlope->currentText());
    send(QStringLiteral(":TRIGger:SINGle:SWEep ") + ui->cbTrigMode->currentText());
    send(QStringLiteral(":TRIGger:SINGle:EDGE:LEVel ") +
         numberArgument(ui->slTriggerLevel->value() / kTriggerLevelSteps) + QLatin1Char('V'));
}

void MainWindow::on_slTriggerLevel_valueChanged(int)
{
    ui->lcdTriggerLevel->display(ui->slTriggerLevel->value() / kTriggerLevelSteps);
}

void MainWindow::on_btnTriggerLevelZero_clicked()
{
    ui->slTriggerLevel->setValue(0);
}
