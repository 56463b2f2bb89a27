// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A recording being written: every good refresh, the settings when they change and the link's
// loss and return, into one SQLite file (recording/recordingformat). The caller's calls only
// queue what they are given (the answers are implicitly shared byte arrays, so a refresh costs
// a few pointer copies under a mutex); a thread of the writer's own, with its own database
// connection, commits what is queued in one transaction at most once a commit interval (a
// second) and when the recording stops. The journal is a write-ahead log synced at each commit
// (synchronous=FULL): a program or machine that dies keeps every committed transaction, in the
// -wal file beside the recording until a reader or writer folds it in. A clean stop folds it
// in (wal_checkpoint(TRUNCATE)), leaving one file.
//
// Every signal arrives on the thread that owns the writer. A recording ends once, with
// stopped(); a write error (a full disk, a file-size limit, the file or its folder removed)
// sends failed() first. Either way
// what was committed stays readable.

#include "instrument/cyclesnapshot.h"
#include "state/instrumentsettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

class RecordingWriter : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // A refresh whose two waveform answers are byte for byte those of the last refresh
        // stored is counted, not stored (its time is kept as the stored one's last repeat).
        bool skipRepeats = false;
        // The recording stops at the first commit that brings the file (with its -wal) to this
        // many bytes; 0: no limit.
        qint64 maxBytes = 0;
        // The recording stops once it has run this long; 0: no limit.
        qint64 maxDurationMs = 0;
        // An existing file is replaced (with any -wal and -shm beside it); otherwise start()
        // refuses it.
        bool overwrite = false;
        // How often what is queued is committed. One second: a crash loses at most the last.
        int commitIntervalMs = 1000;
    };

    struct Progress
    {
        qint64 stored = 0;    // refreshes in the file
        qint64 counted = 0;   // refreshes handed to append(), stored or repeats skipped
        qint64 captures = 0;  // stored refreshes whose waveforms differ from the one before
        qint64 fileBytes = 0; // the file and its -wal
        qint64 elapsedMs = 0; // since start()
    };

    enum class StopReason {
        Requested,     // stop() or the writer's destruction
        SizeLimit,     // Options::maxBytes reached
        DurationLimit, // Options::maxDurationMs reached
        WriteError,    // the file could not be written (failed() came first)
    };
    Q_ENUM(StopReason)

    explicit RecordingWriter(QObject *parent = nullptr);
    // Stops a running recording as stop() does.
    ~RecordingWriter() override;

    // Creates the file and starts the writer's thread; returns once the file holds an empty
    // recording (its layout, the program, the start time and a "started" event). False, with
    // errorString() naming the file, when it exists and overwrite is off or it cannot be
    // created. identity is the "*IDN?" answer of the instrument at the start.
    bool start(const QString &path, const QString &identity, const Options &options);
    bool start(const QString &path, const QString &identity)
    {
        return start(path, identity, Options());
    }
    // Commits what is queued, adds a "stopped" event, folds the -wal in and closes the file;
    // returns when that is done and stopped(Requested) has been sent. Nothing when not
    // recording.
    void stop();

    // Queue for the next commit; each does nothing when not recording. The time of a refresh
    // is its receivedAt (now when that is not valid); the others take now.
    void append(const CycleSnapshot &cycle);
    // The known settings: a new settings row when they differ from the last ones noted.
    void noteSettings(const InstrumentSettings::Snapshot &settings);
    // The same from a JSON object text as RecordingFormat::settingsJson writes it.
    void noteSettingsJson(const QByteArray &json);
    void noteLinkLost();
    void noteLinkRestored(const QString &identity);

    bool isRecording() const;
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    // What the last commit left; sent by progress() too.
    Progress lastProgress() const { return m_progress; }

signals:
    // After each commit, and at least once a commit interval while recording.
    void progress(const RecordingWriter::Progress &progress);
    // The recording has ended; message names the file and, but for Requested, why.
    void stopped(RecordingWriter::StopReason reason, const QString &message);
    // A write failed: message names the file and the error. stopped(WriteError) follows.
    void failed(const QString &message);

private:
    struct Item;
    struct Shared;
    class Worker;

    void queue(Item &&item);
    // On the owner's thread once the worker has ended: joins it and sends the last signals.
    void finish();

    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    QString m_path;
    QString m_error;
    Progress m_progress;
    quint64 m_run = 0; // which start() the worker's posted calls belong to
};

Q_DECLARE_METATYPE(RecordingWriter::Progress)
