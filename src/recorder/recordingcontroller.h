// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Recording every refresh from the main window: `actionRecord` (Ctrl+R, in the display's menu)
// and the MISC page's `btnRecord` ask for the file and the choices, then start; the same action
// stops. `--record FILE` starts one at start-up. Every good refresh of the live feed goes to the
// writer (recording/recordingwriter), with the settings when they change, and the link's loss
// and return: an unplug pauses the recording, the replug goes on in the same file. The status
// bar shows `refreshRecordingIndicator`; a limit reached or a write that fails stops the
// recording with a message naming the file.
//
// "Re-arm after each capture": in SING mode, once a refresh brings a new acquisition, the sweep
// is set to SING again through the settings model (the user's own choice, repeated), and the
// captures are counted. Nothing else is ever sent from here.

#include "recorder/recorddialog.h"
#include "recorder/recordinglimit.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

class InstrumentSettings;
class QAbstractButton;
class QAction;
class QStatusBar;
class QWidget;
class RecordingWriter;
class RefreshFeed;
class RefreshRecordingIndicator;
struct CycleSnapshot;

class RecordingController : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *window;
        QAction *action;
        QAbstractButton *button;
        QStatusBar *statusBar;
        RefreshFeed *liveFeed;
        InstrumentSettings *settings;
        // The "*IDN?" answer of the instrument attached now.
        std::function<QString()> identity;
    };

    explicit RecordingController(const Parts &parts);
    ~RecordingController() override;

    bool isRecording() const;
    RecordingWriter *writer() const { return m_writer; }

    // Starts a recording with these choices; false, with the message shown, when the file
    // cannot be written. (The dialog's OK, --record, and the tests.)
    bool start(const RecordDialog::Choices &choices);
    void stop();
    // The choices the dialog proposes: a new name in the last folder used, new acquisitions
    // only in NORM and SING, re-arm and the limit as last chosen.
    RecordDialog::Choices proposedChoices() const;

signals:
    // A recording started or stopped.
    void recordingChanged(bool recording);
    // A recording stopped on its own (a limit, a write that failed): the message names the
    // file and why.
    void stoppedWithMessage(const QString &message);

private:
    void toggle();
    void askAndStart();
    void record(const CycleSnapshot &snapshot);
    void rearmIfCaptured(const CycleSnapshot &snapshot);
    void showState();
    void finished(int reason, const QString &message);

    Parts m_parts;
    RecordingWriter *m_writer;
    RefreshRecordingIndicator *m_indicator;
    QPointer<RecordDialog> m_dialog;
    QString m_path;
    bool m_rearm = false;
    bool m_linkLost = false;
    bool m_settingsChanged = true;
    qint64 m_captures = 0;
    // The waveforms of the last refresh that brought a new acquisition.
    QByteArray m_lastCh1;
    QByteArray m_lastCh2;
};
