// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "measurelog/measurementlog.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QDateTime;
class QFileDialog;
class QStatusBar;
class QWidget;
class RecordingIndicator;
class RefreshFeed;

// Records the measurements of every good refresh into a CSV file, started and stopped with
// one button. "Record..." asks for a file (a save dialog in Documents at first, then in the
// folder of the last log while the program runs, proposing larkvane-log-<date>-<time>.csv,
// asking before replacing a file); from then on the button reads "Stop", each good refresh
// adds a row, the link's loss and return add comment lines (and no rows come in between),
// and the status bar shows the row count. "Stop" ends the log. A write that fails ends it at
// once, with a warning that names the file and the reason; the rows written stay whole.
//
// The button is enabled from the first good refresh on: the log's head names the instrument
// that sent it. Dialogs and warnings are window-modal and opened without a nested event loop.
class MeasurementLogController : public QObject
{
    Q_OBJECT

public:
    // button: any push button (its text becomes "Record..."); statusBar: where the indicator
    // goes, as a permanent widget; parent: the dialogs' window and this object's owner.
    MeasurementLogController(QPushButton *button, QStatusBar *statusBar, RefreshFeed *feed,
                             QWidget *parent);
    ~MeasurementLogController() override;

    bool isRecording() const { return m_log.isOpen(); }
    // Starts a log into path at once, as a choice in the dialog does.
    void startLog(const QString &path);
    void stopLog();

    QString path() const { return m_log.path(); }
    int rowCount() const { return m_log.rowCount(); }

    // The folder the next dialog starts in.
    QString startFolder() const;
    // "larkvane-log-20261217-143005.csv"
    static QString proposedFileName(const QDateTime &now);

private:
    void onButton();
    void askForFile();
    void showState();
    void warn(const QString &path, const QString &reason, bool started = true);

    QPointer<QPushButton> m_button; // the panel may go before this object
    RefreshFeed *m_feed;
    QWidget *m_parent;
    RecordingIndicator *m_indicator;
    QPointer<QFileDialog> m_dialog;
    MeasurementLog m_log;
    bool m_linkLost = false;
    QString m_lastFolder; // empty until a log has started
};
