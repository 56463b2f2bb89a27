// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordingwindow.h"
#include "ui_recordingwindow.h"

#include "access/accessiblenames.h"
#include "analysis/analysistools.h"
#include "files/savednotice.h"
#include "files/screenexport.h"
#include "instrument/settingtable.h"
#include "measurewindow/measurementswindow.h"
#include "pages/pagemapping.h"
#include "panel/fileactions.h"
#include "refresh/refreshfeed.h"
#include "screen/cursormodel.h"
#include "screen/cursoroverlay.h"
#include "view/livedisplay.h"
#include "viewer/frameplayer.h"
#include "viewer/rangeexport.h"
#include "viewer/rangestatistics.h"
#include "viewer/recordedsettingsmodel.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {
// How long the status bar says where a saved file went.
constexpr int kSavedNoticeMs = 5000;
// The refreshes PageUp and PageDown move by.
constexpr int kPageStep = 100;
// The paces offered, times the recorded one.
constexpr double kSpeeds[] = {1.0, 2.0, 5.0, 10.0};

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
} // namespace

RecordingWindow::RecordingWindow(std::unique_ptr<RecordedFrames> frames, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::RecordingWindow), m_frames(std::move(frames))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("recordingWindow"));
    const QString name = QFileInfo(m_frames->fileName()).fileName();
    //: The recording window's title; %1 is the recording's file name.
    setWindowTitle(tr("%1 - Larkvane Recording").arg(name.isEmpty() ? tr("Recording") : name));

    m_feed = new RefreshFeed(this);
    m_feed->setObjectName(QStringLiteral("recordingFeed"));
    m_player = new FramePlayer(m_frames.get(), this);
    m_statistics = new RangeStatistics(m_frames.get(), this);
    m_rangeExport = new ScreenExport(this);
    connect(m_rangeExport, &ScreenExport::saved, this, [this](const QString &path) {
        statusBar()->showMessage(savedNotice(path), kSavedNoticeMs);
    });
    connect(m_rangeExport, &ScreenExport::savedFiles, this,
            [this](const QStringList &paths, int leftOut, const QString &why) {
                const QString folder = QDir::toNativeSeparators(QFileInfo(paths.first()).path());
                //: %1 is how many files, %2 the folder.
                QString text =
                    tr("%1 files written to %2").arg(locale().toString(paths.size()), folder);
                if (leftOut > 0)
                    //: Added to the line above: %1 is how many refreshes had no file, %2 why.
                    text += tr("; %1 refreshes left out: %2").arg(locale().toString(leftOut), why);
                statusBar()->showMessage(text, kSavedNoticeMs);
            });

    m_settings = new RecordedSettingsModel(this);
    ui->settingsTable->setModel(m_settings);
    ui->settingsTable->setAccessibleName(tr("Settings in force"));
    ui->settingsTable->horizontalHeader()->setStretchLastSection(true);
    ui->settingsTable->verticalHeader()->hide();
    ui->settingsTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    const int last = std::max(0, m_frames->count() - 1);
    ui->recordingSlider->setRange(0, last);
    ui->recordingSlider->setPageStep(kPageStep);
    ui->recordingSlider->setAccessibleName(tr("Refresh shown"));
    ui->frameNumber->setRange(1, std::max(1, m_frames->count()));
    ui->frameNumber->setSuffix(tr(" of %1").arg(locale().toString(m_frames->count())));
    ui->frameNumber->setAccessibleName(tr("Refresh number"));
    ui->frameTime->setObjectName(QStringLiteral("frameTime"));
    ui->recordingTimeline->setRecording(m_frames->time(0), m_frames->time(last), m_frames->gaps());
    for (double speed : kSpeeds)
        //: The pace a recording plays at; %1 is how many times as fast as recorded.
        ui->playSpeed->addItem(tr("%1x").arg(speed), speed);
    ui->playSpeed->setAccessibleName(tr("Playing pace"));

    // The display: the live window's own drawing, the cursors and the math channel over it.
    m_cursors = new CursorModel(this);
    new CursorOverlay(m_cursors, ui->recordingDisplay);
    m_analysis = new AnalysisTools(m_feed, this, ui->recordingDisplay, nullptr);
    m_analysis->setOffsetSource([this](int channel) { return recordedOffset(channel); });
    buildActions();
    m_display = new LiveDisplay(ui->recordingDisplay, this);
    // The picture follows the feed last: whatever else follows a refresh has it first.
    connect(m_feed, &RefreshFeed::refreshed, m_display, &LiveDisplay::show);

    connect(ui->recordingSlider, &QSlider::valueChanged, this, [this](int value) {
        if (m_settingControls)
            return;
        m_player->stop();
        showFrame(value);
    });
    connect(ui->frameNumber, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_settingControls)
            return;
        m_player->stop();
        showFrame(value - 1);
    });
    connect(ui->recordingTimeline, &GapTimeline::clicked, this, [this](const QDateTime &time) {
        m_player->stop();
        showFrame(RecordedFrameIndex::atOrBefore(*m_frames, time));
    });
    connect(ui->recordingTimeline, &GapTimeline::rangeChosen, this,
            [this](const QDateTime &from, const QDateTime &to) {
                // From the first refresh at or after `from` to the last at or before `to`.
                int first = RecordedFrameIndex::atOrBefore(*m_frames, from);
                if (m_frames->time(first) < from)
                    ++first;
                chooseRange(first, RecordedFrameIndex::atOrBefore(*m_frames, to));
            });
    connect(ui->playSpeed, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_player->setSpeed(ui->playSpeed->itemData(i).toDouble()); });
    connect(m_player, &FramePlayer::frameDue, this, &RecordingWindow::showFrame);
    connect(m_player, &FramePlayer::playingChanged, this, [this](bool playing) {
        const QSignalBlocker quiet(m_play);
        m_play->setChecked(playing);
        m_play->setText(playing ? tr("Pause") : tr("Play"));
    });
    connect(m_statistics, &RangeStatistics::progress, this, [this](int done, int total) {
        statusBar()->showMessage(tr("Measuring refreshes: %1 of %2")
                                     .arg(locale().toString(done), locale().toString(total)));
    });
    connect(m_statistics, &RangeStatistics::finished, this, [this] {
        statusBar()->clearMessage();
        if (!m_measurements)
            return;
        const RangeStatistics::Result &r = m_statistics->result();
        QString note =
            tr("Statistics over %1 refreshes since %2 (refreshes %3 to %4 of the recording)")
                .arg(locale().toString(r.statistics.refreshCount()),
                     r.countedSince.time().toString(QStringLiteral("HH:mm:ss")),
                     locale().toString(r.first + 1), locale().toString(r.last + 1));
        if (r.skipped > 0)
            note += QLatin1Char(' ') + tr("- %1 refreshes cannot be shown").arg(r.skipped);
        m_measurements->showStatistics(r.statistics, note);
    });

    m_rangeLast = m_frames->count() - 1;
    showRangeText();
    AccessibleNames::nameControls(this);
    showFrame(0);
}

RecordingWindow::~RecordingWindow()
{
    m_player->stop();
    delete ui;
}

void RecordingWindow::buildActions()
{
    const auto action = [this](const QString &objectName, const QString &text,
                               const QList<QKeySequence> &keys) {
        auto *a = new QAction(text, this);
        a->setObjectName(objectName);
        a->setShortcuts(keys);
        addAction(a); // the keys work anywhere in the window
        return a;
    };
    QAction *first = action(QStringLiteral("actionFirstFrame"), tr("First Refresh"),
                            {QKeySequence(Qt::Key_Home)});
    QAction *back = action(QStringLiteral("actionStepBack"), tr("Step Back"),
                           {QKeySequence(Qt::Key_Left), QKeySequence(Qt::ALT | Qt::Key_Left)});
    QAction *forward = action(QStringLiteral("actionStepForward"), tr("Step Forward"),
                              {QKeySequence(Qt::Key_Right), QKeySequence(Qt::ALT | Qt::Key_Right)});
    QAction *lastFrame = action(QStringLiteral("actionLastFrame"), tr("Last Refresh"),
                                {QKeySequence(Qt::Key_End), QKeySequence(Qt::ALT | Qt::Key_End)});
    QAction *pageBack =
        action(QStringLiteral("actionJumpBack"), tr("Jump Back"), {QKeySequence(Qt::Key_PageUp)});
    QAction *pageForward = action(QStringLiteral("actionJumpForward"), tr("Jump Forward"),
                                  {QKeySequence(Qt::Key_PageDown)});
    m_play = action(QStringLiteral("actionPlay"), tr("Play"), {QKeySequence(Qt::Key_Space)});
    m_play->setCheckable(true);
    QAction *rangeStart = action(QStringLiteral("actionRangeStart"), tr("Range Starts Here"),
                                 {QKeySequence(Qt::Key_BracketLeft)});
    QAction *rangeEnd = action(QStringLiteral("actionRangeEnd"), tr("Range Ends Here"),
                               {QKeySequence(Qt::Key_BracketRight)});
    QAction *whole = action(QStringLiteral("actionWholeRecording"), tr("Whole Recording"),
                            {QKeySequence(Qt::Key_Backslash)});
    QAction *measurements = action(QStringLiteral("actionMeasurements"), tr("Measurements..."),
                                   {QKeySequence(Qt::CTRL | Qt::Key_M)});
    QAction *exportRange = action(QStringLiteral("actionExportRange"),
                                  tr("Export Range as One CSV File, or a sigrok Session or WAV "
                                     "File per Refresh..."),
                                  {});
    QAction *exportFolder = action(QStringLiteral("actionExportRangeToFolder"),
                                   tr("Export Range to a Folder, a CSV File per Refresh..."), {});
    QAction *close = action(QStringLiteral("actionCloseRecording"), tr("Close"),
                            {QKeySequence(QKeySequence::Close)});

    connect(first, &QAction::triggered, this, &RecordingWindow::showFirst);
    connect(back, &QAction::triggered, this, &RecordingWindow::stepBack);
    connect(forward, &QAction::triggered, this, &RecordingWindow::stepForward);
    connect(lastFrame, &QAction::triggered, this, &RecordingWindow::showLast);
    connect(pageBack, &QAction::triggered, this, [this] {
        m_player->stop();
        showFrame(m_index - kPageStep);
    });
    connect(pageForward, &QAction::triggered, this, [this] {
        m_player->stop();
        showFrame(m_index + kPageStep);
    });
    connect(m_play, &QAction::toggled, this, &RecordingWindow::setPlaying);
    connect(rangeStart, &QAction::triggered, this,
            [this] { chooseRange(m_index, std::max(m_index, m_rangeLast)); });
    connect(rangeEnd, &QAction::triggered, this,
            [this] { chooseRange(std::min(m_index, m_rangeFirst), m_index); });
    connect(whole, &QAction::triggered, this, &RecordingWindow::chooseWhole);
    connect(measurements, &QAction::triggered, this, &RecordingWindow::openMeasurements);
    connect(exportRange, &QAction::triggered, this, &RecordingWindow::exportRange);
    connect(exportFolder, &QAction::triggered, this, &RecordingWindow::exportRangeToFolder);
    connect(close, &QAction::triggered, this, &QWidget::close);

    ui->btnFirstFrame->setDefaultAction(first);
    ui->btnStepBack->setDefaultAction(back);
    ui->btnPlay->setDefaultAction(m_play);
    ui->btnStepForward->setDefaultAction(forward);
    ui->btnLastFrame->setDefaultAction(lastFrame);
    connect(ui->btnMeasurements, &QPushButton::clicked, this, &RecordingWindow::openMeasurements);
    connect(ui->btnExportRange, &QPushButton::clicked, this, &RecordingWindow::exportRange);

    // Saving the picture and the refresh shown: the main window's own code, naming the
    // refresh's time.
    auto *copyImage = new QAction(tr("Copy Screen Image"), this);
    copyImage->setObjectName(QStringLiteral("actionCopyScreenImage"));
    auto *saveImage = new QAction(tr("Save Screen Image..."), this);
    saveImage->setObjectName(QStringLiteral("actionSaveScreenImage"));
    auto *exportWaveforms = new QAction(tr("Export Waveforms (CSV)..."), this);
    exportWaveforms->setObjectName(QStringLiteral("actionExportWaveforms"));
    new FileActions(this,
                    {ui->recordingDisplay, copyImage, saveImage, exportWaveforms, ui->btnSaveImage,
                     ui->btnExportCsv, statusBar()},
                    m_feed, [this](const CycleSnapshot &s) { return m_analysis->csvColumns(s); });

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addActions({saveImage, copyImage, exportWaveforms});
    file->addSeparator();
    file->addActions({exportRange, exportFolder});
    file->addSeparator();
    file->addAction(close);
    QMenu *go = menuBar()->addMenu(tr("&Go"));
    go->addActions({first, back, m_play, forward, lastFrame, pageBack, pageForward});
    go->addSeparator();
    go->addActions({rangeStart, rangeEnd, whole});
    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addAction(measurements);
    view->addActions(m_analysis->menuEntries());
    // The display's menu: FileActions' three entries, then these.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    ui->recordingDisplay->addActions(
        {separator, back, m_play, forward, rangeStart, rangeEnd, measurements});
    ui->recordingDisplay->addActions(m_analysis->menuEntries());
}

void RecordingWindow::showFrame(int index)
{
    if (m_frames->count() == 0)
        return;
    index = std::clamp(index, 0, m_frames->count() - 1);
    m_index = index;
    {
        m_settingControls = true;
        ui->recordingSlider->setValue(index);
        ui->frameNumber->setValue(index + 1);
        m_settingControls = false;
    }
    const QDateTime time = m_frames->time(index);
    ui->frameTime->setText(timeText(time));
    ui->recordingTimeline->setPosition(time);
    m_settings->setSettings(m_frames->settings(index));

    QString whyNot;
    const std::optional<CycleSnapshot> snapshot = m_frames->frame(index, &whyNot);
    if (snapshot) {
        ui->frameNote->hide();
        m_feed->publishPast(*snapshot);
    } else {
        //: %1 is the refresh's number, %2 why it cannot be shown.
        ui->frameNote->setText(tr("Refresh %1: %2 The picture is the one before.")
                                   .arg(locale().toString(index + 1), whyNot));
        ui->frameNote->show();
        m_feed->publishFailure();
    }
}

void RecordingWindow::stepBack()
{
    m_player->stop();
    showFrame(m_index - 1);
}

void RecordingWindow::stepForward()
{
    m_player->stop();
    showFrame(m_index + 1);
}

void RecordingWindow::showFirst()
{
    m_player->stop();
    showFrame(0);
}

void RecordingWindow::showLast()
{
    m_player->stop();
    showFrame(m_frames->count() - 1);
}

void RecordingWindow::setPlaying(bool playing)
{
    if (!playing) {
        m_player->stop();
        return;
    }
    if (m_index >= m_frames->count() - 1)
        showFrame(0);
    m_player->play(m_index);
    if (!m_player->isPlaying()) {
        const QSignalBlocker quiet(m_play);
        m_play->setChecked(false);
    }
}

void RecordingWindow::setSpeed(double speed)
{
    for (int i = 0; i < ui->playSpeed->count(); ++i) {
        if (ui->playSpeed->itemData(i).toDouble() == speed)
            ui->playSpeed->setCurrentIndex(i);
    }
    m_player->setSpeed(speed);
}

void RecordingWindow::chooseRange(int first, int last)
{
    const int end = m_frames->count() - 1;
    first = std::clamp(first, 0, end);
    last = std::clamp(last, 0, end);
    if (first > last)
        std::swap(first, last);
    m_rangeFirst = first;
    m_rangeLast = last;
    m_hasRange = !(first == 0 && last == end);
    ui->recordingTimeline->setRange(m_hasRange ? m_frames->time(first) : QDateTime(),
                                    m_hasRange ? m_frames->time(last) : QDateTime());
    showRangeText();
    measureRange();
}

void RecordingWindow::chooseWhole()
{
    chooseRange(0, m_frames->count() - 1);
}

void RecordingWindow::showRangeText()
{
    ui->rangeText->setText(
        m_hasRange
            //: %1 and %2 are refresh numbers, %3 and %4 their times.
            ? tr("Range: refreshes %1 to %2 (%3 to %4) - statistics and range export")
                  .arg(locale().toString(m_rangeFirst + 1), locale().toString(m_rangeLast + 1),
                       timeText(m_frames->time(m_rangeFirst)),
                       timeText(m_frames->time(m_rangeLast)))
            : tr("Range: the whole recording, %1 refreshes - drag on the timeline or press [ "
                 "and ] to choose one")
                  .arg(locale().toString(m_frames->count())));
}

void RecordingWindow::openMeasurements()
{
    if (!m_measurements) {
        m_measurements = new MeasurementsWindow(m_feed, m_cursors, this);
        m_measurements->setMathSource(
            [this](const CycleSnapshot &s) { return m_analysis->mathMeasurements(s); });
        m_measurements->setMathTraceSource(
            [this](const CycleSnapshot &s) { return m_analysis->mathCursorTrace(s); });
        // Nothing is recorded from a recording, and its statistics are the range's.
        m_measurements->recordButton()->hide();
        if (auto *reset =
                m_measurements->findChild<QPushButton *>(QStringLiteral("btnResetStatistics")))
            reset->hide();
        m_statistics->setMathSource(
            [this](const CycleSnapshot &s) { return m_analysis->mathMeasurements(s); });
        AccessibleNames::nameControls(m_measurements);
    }
    m_measurements->open();
    measureRange();
}

void RecordingWindow::measureRange()
{
    if (m_measurements && m_frames->count() > 0)
        m_statistics->start(m_rangeFirst, m_rangeLast);
}

void RecordingWindow::exportRange()
{
    m_rangeExport->exportWaveforms(
        RangeExport::blocks(*m_frames, m_rangeFirst, m_rangeLast, QDateTime::currentDateTime(),
                            [this](const CycleSnapshot &s) { return m_analysis->csvColumns(s); }),
        [this](WaveformFormat format, const QString &path) {
            return RangeExport::filePerRefresh(*m_frames, m_rangeFirst, m_rangeLast, format, path);
        });
}

int RecordingWindow::exportRangeAs(WaveformFormat format, const QString &path)
{
    const ScreenExport::WaveformFiles files =
        RangeExport::filePerRefresh(*m_frames, m_rangeFirst, m_rangeLast, format, path);
    int written = 0;
    for (int i = 0; i < files.paths.size(); ++i) {
        const std::optional<QByteArray> bytes = files.bytes(i, nullptr);
        if (!bytes)
            continue;
        if (!m_rangeExport->writeFile(files.paths.at(i), *bytes))
            return -1;
        ++written;
    }
    return written;
}

void RecordingWindow::exportRangeToFolder()
{
    auto *dialog =
        new QFileDialog(this, tr("Export Range to a Folder"), m_rangeExport->startFolder(false));
    dialog->setObjectName(QStringLiteral("rangeFolderDialog"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString &folder) { exportRangeIntoFolder(folder); });
    dialog->open();
}

bool RecordingWindow::exportRangeTo(const QString &path)
{
    const bool written = m_rangeExport->writeFile(
        path,
        RangeExport::blocks(*m_frames, m_rangeFirst, m_rangeLast, QDateTime::currentDateTime(),
                            [this](const CycleSnapshot &s) { return m_analysis->csvColumns(s); }));
    if (written)
        emit m_rangeExport->saved(path);
    return written;
}

bool RecordingWindow::exportRangeIntoFolder(const QString &folder)
{
    const QDateTime savedAt = QDateTime::currentDateTime();
    const QDir into(folder);
    int files = 0;
    for (int i = m_rangeFirst; i <= m_rangeLast; ++i) {
        const QByteArray csv =
            RangeExport::single(*m_frames, i, savedAt, [this](const CycleSnapshot &s) {
                return m_analysis->csvColumns(s);
            });
        if (csv.isEmpty())
            continue; // cannot be shown: no file
        if (!m_rangeExport->writeFile(into.filePath(RangeExport::fileName(*m_frames, i)), csv))
            return false;
        ++files;
    }
    //: %1 is how many files, %2 the folder.
    statusBar()->showMessage(tr("%1 CSV files written to %2")
                                 .arg(locale().toString(files), QDir::toNativeSeparators(folder)),
                             kSavedNoticeMs);
    return true;
}

std::optional<double> RecordingWindow::recordedOffset(int channel) const
{
    const QString header = QString::fromLatin1(
        SettingTable::row(channel == 1 ? SettingTable::Id::Ch1Offset : SettingTable::Id::Ch2Offset)
            .header);
    for (const RecordedFrames::Setting &setting : m_frames->settings(m_index)) {
        if (setting.first == header)
            return PageMapping::readNumber(setting.second);
    }
    return std::nullopt;
}
