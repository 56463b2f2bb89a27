// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recorder/recordingcontroller.h"

#include "recorder/refreshrecordingindicator.h"
#include "recording/recordingwriter.h"
#include "refresh/refreshfeed.h"
#include "settings/settings.h"
#include "state/instrumentsettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>

namespace {
namespace Kept = Settings::Keys;
using Id = SettingTable::Id;

// The sweep's argument texts as the Trigger page sends them.
const QString kSingle = QStringLiteral("SING");
const QString kNormal = QStringLiteral("NORM");
} // namespace

RecordingController::RecordingController(const Parts &parts)
    : QObject(parts.window), m_parts(parts), m_writer(new RecordingWriter(this)),
      m_indicator(new RefreshRecordingIndicator(parts.statusBar))
{
    parts.statusBar->addPermanentWidget(m_indicator);
    // Ctrl+R anywhere in the window.
    parts.window->addAction(m_parts.action);
    m_parts.action->setCheckable(true);
    m_parts.button->setCheckable(true);
    connect(m_parts.action, &QAction::triggered, this, &RecordingController::toggle);
    connect(m_parts.button, &QAbstractButton::clicked, this, &RecordingController::toggle);

    connect(m_parts.liveFeed, &RefreshFeed::refreshed, this, &RecordingController::record);
    connect(m_parts.liveFeed, &RefreshFeed::linkLost, this, [this] {
        m_linkLost = true;
        m_writer->noteLinkLost();
        showState();
    });
    connect(m_parts.liveFeed, &RefreshFeed::linkRestored, this, [this](const QString &identity) {
        m_linkLost = false;
        m_writer->noteLinkRestored(identity);
        showState();
    });
    if (m_parts.settings)
        connect(m_parts.settings, &InstrumentSettings::changed, this,
                [this] { m_settingsChanged = true; });
    connect(m_writer, &RecordingWriter::progress, this, &RecordingController::showState);
    connect(m_writer, &RecordingWriter::stopped, this,
            [this](RecordingWriter::StopReason reason, const QString &message) {
                finished(int(reason), message);
            });
    showState();
}

RecordingController::~RecordingController()
{
    // The window closes with a recording running: it ends as a press of the button does, with
    // everything queued committed.
    disconnect(m_writer, nullptr, this, nullptr);
    m_writer->stop();
}

bool RecordingController::isRecording() const
{
    return m_writer->isRecording();
}

RecordDialog::Choices RecordingController::proposedChoices() const
{
    RecordDialog::Choices choices;
    QString folder = Settings::lastFolder(Kept::Folders::recordings());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    choices.path =
        QDir(folder).filePath(RecordDialog::proposedFileName(QDateTime::currentDateTime()));
    // A triggered signal is kept once per trigger: in NORM and SING a refresh that brings no
    // new acquisition repeats the last one.
    const std::optional<QString> sweep =
        m_parts.settings ? m_parts.settings->effective(Id::TriggerSweep) : std::nullopt;
    choices.newAcquisitionsOnly = sweep && (*sweep == kNormal || *sweep == kSingle);
    choices.rearm = Settings::value(Kept::Recording::rearm()).toBool();
    choices.limit = RecordingLimit::parse(Settings::value(Kept::Recording::limit()).toString())
                        .value_or(RecordingLimit::Limit{});
    return choices;
}

void RecordingController::toggle()
{
    if (isRecording())
        stop();
    else
        askAndStart();
    // The action and the button say whether a recording runs, whatever the click did.
    showState();
}

void RecordingController::askAndStart()
{
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new RecordDialog(proposedChoices(), m_parts.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        const RecordDialog::Choices choices = m_dialog->choices();
        Settings::setValue(Kept::Recording::rearm(), choices.rearm);
        Settings::setValue(Kept::Recording::limit(), RecordingLimit::text(choices.limit));
        start(choices);
    });
    m_dialog->open();
}

bool RecordingController::start(const RecordDialog::Choices &choices)
{
    if (isRecording())
        return false;
    RecordingWriter::Options options;
    options.skipRepeats = choices.newAcquisitionsOnly;
    options.maxBytes = choices.limit.maxBytes;
    options.maxDurationMs = choices.limit.maxDurationMs;
    options.overwrite = choices.overwrite;
    if (!m_writer->start(choices.path, m_parts.identity ? m_parts.identity() : QString(),
                         options)) {
        const QString message = m_writer->errorString();
        m_parts.statusBar->showMessage(message, 10000);
        auto *box = new QMessageBox(QMessageBox::Warning, tr("Record Every Refresh"), message,
                                    QMessageBox::Ok, m_parts.window);
        box->setObjectName(QStringLiteral("recordingFailure"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        showState();
        return false;
    }
    m_path = choices.path;
    Settings::setLastFolder(Kept::Folders::recordings(), QFileInfo(m_path).absolutePath());
    m_rearm = choices.rearm;
    m_captures = 0;
    // The picture on screen is no new acquisition: the next one that differs is.
    const std::optional<CycleSnapshot> &last = m_parts.liveFeed->last();
    m_lastCh1 = last ? last->data1 : QByteArray();
    m_lastCh2 = last ? last->data2 : QByteArray();
    m_settingsChanged = true;
    if (m_linkLost)
        m_writer->noteLinkLost();
    showState();
    emit recordingChanged(true);
    return true;
}

void RecordingController::stop()
{
    m_writer->stop();
}

void RecordingController::record(const CycleSnapshot &snapshot)
{
    if (!isRecording())
        return;
    if (m_settingsChanged && m_parts.settings) {
        m_writer->noteSettings(m_parts.settings->snapshot());
        m_settingsChanged = false;
    }
    m_writer->append(snapshot);
    if (m_rearm)
        rearmIfCaptured(snapshot);
}

void RecordingController::rearmIfCaptured(const CycleSnapshot &snapshot)
{
    const bool newAcquisition = snapshot.data1 != m_lastCh1 || snapshot.data2 != m_lastCh2;
    if (!newAcquisition)
        return;
    m_lastCh1 = snapshot.data1;
    m_lastCh2 = snapshot.data2;
    // Only while the instrument is known to be in SING: the user's own choice, repeated.
    const std::optional<InstrumentSettings::Value> sweep =
        m_parts.settings ? m_parts.settings->instrument(Id::TriggerSweep) : std::nullopt;
    if (!sweep || sweep->text != kSingle)
        return;
    ++m_captures;
    m_parts.settings->apply({{Id::TriggerSweep, kSingle}});
    showState();
}

void RecordingController::showState()
{
    const bool recording = isRecording();
    m_parts.action->setChecked(recording);
    m_parts.button->setChecked(recording);
    m_parts.action->setText(recording ? tr("Stop Recording") : tr("Record..."));
    m_parts.button->setText(recording ? tr("Stop Recording") : tr("Record..."));
    if (!recording) {
        m_indicator->showStopped();
        return;
    }
    const RecordingWriter::Progress progress = m_writer->lastProgress();
    RefreshRecordingIndicator::State state;
    state.path = m_path;
    state.elapsedMs = progress.elapsedMs;
    state.stored = progress.stored;
    state.counted = progress.counted;
    state.fileBytes = progress.fileBytes;
    state.captures = m_rearm ? m_captures : -1;
    state.paused = m_linkLost;
    m_indicator->showRecording(state);
}

void RecordingController::finished(int reason, const QString &message)
{
    showState();
    emit recordingChanged(false);
    if (RecordingWriter::StopReason(reason) == RecordingWriter::StopReason::Requested) {
        m_parts.statusBar->showMessage(
            tr("Recording stopped: %1").arg(QDir::toNativeSeparators(m_path)), 10000);
        return;
    }
    // A limit reached or a write that failed: said where it is seen, never silently.
    m_parts.statusBar->showMessage(message, 30000);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Record Every Refresh"), message,
                                QMessageBox::Ok, m_parts.window);
    box->setObjectName(QStringLiteral("recordingStopped"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    emit stoppedWithMessage(message);
}
