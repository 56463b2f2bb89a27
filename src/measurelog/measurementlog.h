// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "measurelog/measurementlogformat.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <optional>

// A measurement log being written: the file and what has gone into it. Each piece (the head,
// a row with any comment line before it, a comment line) goes to the file in one unbuffered
// write loop and is then synced to the disk, so a crash or a power cut leaves the rows written
// before whole. A write that fails (a full disk, a file-size limit, the file or its folder
// removed) ends the log at once: the file is cut back to the end of the last whole piece, so
// that only complete rows remain, and errorString() says why.
//
// Starting on a file that exists replaces it (the save dialog has asked first).
class MeasurementLog
{
public:
    MeasurementLog() = default;
    MeasurementLog(const MeasurementLog &) = delete;
    MeasurementLog &operator=(const MeasurementLog &) = delete;

    // Creates (or empties) path and writes the head. False: nothing is open.
    bool start(const QString &path, const QString &identity, const QDateTime &startedAt);

    // Each returns false when the write failed and the log has ended.
    bool appendRefresh(const CycleSnapshot &snapshot);
    bool appendDisconnected(const QDateTime &at);
    bool appendReconnected(const QDateTime &at, const QString &identity);

    // Writes the closing comment line and closes the file; false when that line could not be
    // written (the rows before it stay).
    bool stop(const QDateTime &at);

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    int rowCount() const { return m_rows; }
    // Why the last call failed.
    QString errorString() const { return m_error; }

private:
    bool write(const QString &lines);
    bool stillThere();
    bool fail(const QString &reason);

    QFile m_file;
    QString m_path;
    std::optional<MeasurementLogFormat> m_format;
    qint64 m_complete = 0; // bytes of whole pieces in the file
    int m_rows = 0;
    QString m_error;
};
