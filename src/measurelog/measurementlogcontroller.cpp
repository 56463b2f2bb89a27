// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurelog/measurementlogcontroller.h"

#include "measurelog/recordingindicator.h"
#include "refresh/refreshfeed.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>

// Ties one button, the refresh feed and the status bar to a MeasurementLog. A press opens the save
// dialog or stops the running log; the chosen path reaches startLog(), and from then on the feed's
// signals append rows and link comments. Whether a log runs is read from m_log.isOpen() alone. A
// failed write closes the log itself, so the handlers only have to call warn(), which also brings
// the button and the indicator up to date.
MeasurementLogController::MeasurementLogController(QPushButton *button, QStatusBar *statusBar,
                                                   RefreshFeed *feed, QWidget *parent)
    : QObject(parent), m_button(button), m_feed(feed), m_parent(parent),
      m_indicator(new RecordingIndicator(statusBar))
{
    statusBar->addPermanentWidget(m_indicator);
    // The feed may already hold a refresh when this object is made; the button need not wait for
    // the next one.
    m_button->setEnabled(m_feed->last().has_value());
    showState();

    connect(m_button, &QPushButton::clicked, this, &MeasurementLogController::onButton);
    connect(m_feed, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
        if (m_button)
            m_button->setEnabled(true);
        // A refresh that arrives while the link is lost (it cannot, but if one did) would sit
        // between the two comment lines: none goes in.
        if (!m_log.isOpen() || m_linkLost)
            return;
        if (!m_log.appendRefresh(snapshot)) {
            warn(m_log.path(), m_log.errorString());
            return;
        }
        showState();
    });
    connect(m_feed, &RefreshFeed::linkLost, this, [this] {
        if (m_linkLost)
            return;
        // Kept without a log too: startLog() reads it to mark a log that begins while the link is
        // down.
        m_linkLost = true;
        if (m_log.isOpen() && !m_log.appendDisconnected(QDateTime::currentDateTime()))
            warn(m_log.path(), m_log.errorString());
    });
    connect(m_feed, &RefreshFeed::linkRestored, this, [this](const QString &identity) {
        if (!m_linkLost)
            return;
        m_linkLost = false;
        if (m_log.isOpen() && !m_log.appendReconnected(QDateTime::currentDateTime(), identity))
            warn(m_log.path(), m_log.errorString());
    });
}

// With no log running stop() does nothing. Its result is dropped, so a closing line that cannot be
// written opens no warning here.
MeasurementLogController::~MeasurementLogController()
{
    // The window closes with a log running: it ends like a press of "Stop".
    m_log.stop(QDateTime::currentDateTime());
}

// Tries this run's folder, the saved one, Documents and last the home folder. The first three are
// checked on disk, since a remembered folder may have been deleted since.
QString MeasurementLogController::startFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    // The folder of the last log in an earlier run.
    const QString kept = Settings::lastFolder(Settings::Keys::Folders::logs());
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Year first and fixed widths make the names sort by time. Two proposals within the same second
// are equal.
QString MeasurementLogController::proposedFileName(const QDateTime &now)
{
    return QStringLiteral("larkvane-log-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".csv");
}

void MeasurementLogController::onButton()
{
    if (m_log.isOpen())
        stopLog();
    else
        askForFile();
}

void MeasurementLogController::askForFile()
{
    // One dialog at a time. The pointer goes null by itself once the closed dialog is deleted, so
    // the next press makes a new one.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    const QString proposed =
        QDir(startFolder()).filePath(proposedFileName(QDateTime::currentDateTime()));
    m_dialog =
        new QFileDialog(m_parent, tr("Record Measurements"), proposed, tr("CSV files (*.csv)"));
    m_dialog->setObjectName(QStringLiteral("measurementLogFileDialog"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The log replaces a file of the chosen name: the dialog asks first.
    m_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    connect(m_dialog, &QFileDialog::fileSelected, this,
            [this](const QString &path) { startLog(path); });
    m_dialog->open();
}

void MeasurementLogController::startLog(const QString &path)
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    // A running log is left alone, and without a refresh there is no identity for the head. Both
    // cases return without a warning.
    if (m_log.isOpen() || !last)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (!m_log.start(path, last->identity, now)) {
        warn(path, m_log.errorString(), false);
        return;
    }
    // Remembered only after a good start, so a folder where the log could not be started does not
    // become the next proposal.
    m_lastFolder = QFileInfo(path).absolutePath();
    Settings::setLastFolder(Settings::Keys::Folders::logs(), m_lastFolder);
    // The loss was signalled before this log existed. Without this line the later "# reconnected
    // at" line would have no partner.
    if (m_linkLost && !m_log.appendDisconnected(now)) {
        warn(path, m_log.errorString());
        return;
    }
    showState();
}

void MeasurementLogController::stopLog()
{
    if (!m_log.isOpen())
        return;
    if (!m_log.stop(QDateTime::currentDateTime())) {
        warn(m_log.path(), m_log.errorString());
        return;
    }
    showState();
}

void MeasurementLogController::showState()
{
    const bool recording = m_log.isOpen();
    if (m_button)
        m_button->setText(recording ? tr("Stop") : tr("Record..."));
    if (recording)
        m_indicator->showRecording(m_log.path(), m_log.rowCount());
    else
        m_indicator->showStopped();
}

// Called once the log has closed or failed to open, so showState() puts "Record..." back on the
// button. The row count outlives the close; only the next start() resets it.
void MeasurementLogController::warn(const QString &path, const QString &reason, bool started)
{
    showState();
    const int rows = m_log.rowCount();
    // Path and reason go in with one arg() call, so a "%2" inside a path is not taken for a
    // placeholder.
    const QString text =
        started ? tr("The measurement log \"%1\" has stopped: it could not be written.\n%2\n\n%3")
                      .arg(QDir::toNativeSeparators(path), reason,
                           rows == 1 ? tr("The 1 row written before is complete.")
                                     : tr("The %1 rows written before are complete.").arg(rows))
                : tr("The measurement log \"%1\" could not be started.\n%2")
                      .arg(QDir::toNativeSeparators(path), reason);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Measurement log"), text, QMessageBox::Ok,
                                m_parent);
    box->setObjectName(QStringLiteral("measurementLogFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
