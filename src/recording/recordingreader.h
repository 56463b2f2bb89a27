// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A recording opened for viewing, with no instrument. The file comes from outside and is read
// as untrusted input: opened read-only, SQLite's defensive mode on and the schema untrusted,
// no statement that writes; its application id, layout version and every table and column the
// reader uses are checked before a row is read. Opening loads only the index of refreshes
// (ids, times, which header, settings and instrument); a frame's answers are fetched when it
// is asked for and read through RefreshCycle::read, the live refresh's own reading and size
// check, so a recorded frame is drawn exactly as it was live. A row whose answers fail that
// check is a bad frame with its reason, never a snapshot.
//
// A recording whose writer died leaves its last committed transactions in the -wal file
// beside it (and a -shm): they are read as part of the file. Every error names the file.
// One thread: the one that opened it.

#include "instrument/cyclesnapshot.h"
#include "recording/recordingformat.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class RecordingReader
{
public:
    // One stored refresh as the index holds it. Ids are the rows' ids in the file; 0 where the
    // row names none.
    struct Entry
    {
        qint64 id = 0;
        qint64 atMs = 0; // UTC milliseconds since 1970, when the refresh ended
        qint64 headerId = 0;
        qint64 settingsId = 0;
        qint64 instrumentId = 0;
        qint64 repeats = 0;      // later refreshes with the same waveforms, not stored
        qint64 lastRepeatMs = 0; // the last of them; 0 when none
    };

    // A frame rebuilt from its row: a snapshot to draw, or why there is none.
    struct Frame
    {
        std::optional<CycleSnapshot> snapshot;
        QString problem;
        bool good() const { return snapshot.has_value(); }
    };

    struct Event
    {
        qint64 atMs = 0;
        // Empty for a kind this program does not know (kindText holds it).
        std::optional<RecordingFormat::EventKind> kind;
        QString kindText;
        QString detail; // link-restored: the instrument's identity
    };

    // A stretch of time without refreshes.
    struct Gap
    {
        enum class Cause {
            LinkLost, // between a link-lost event and the link's return (or the end)
            Pause,    // no refresh for more than three typical intervals and at least 2 s
        };
        qint64 fromMs = 0;
        qint64 toMs = 0;
        Cause cause = Cause::Pause;
    };

    RecordingReader();
    ~RecordingReader();
    RecordingReader(const RecordingReader &) = delete;
    RecordingReader &operator=(const RecordingReader &) = delete;

    // Opens and checks the file and loads its index; false with errorString() otherwise (then
    // nothing is open).
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // The recording table: program, program_version, started, identity and the facts of the
    // answers' layout (RecordingFormat::Key).
    QMap<QString, QString> info() const { return m_info; }
    QString program() const;
    QString programVersion() const;
    QString identity() const;  // the instrument's at the start
    QDateTime started() const; // invalid when the file does not say

    int frameCount() const { return int(m_entries.size()); }
    const Entry &entry(int index) const { return m_entries.at(std::size_t(index)); }
    const std::vector<Entry> &entries() const { return m_entries; }
    // When the refresh ended, on the local clock.
    QDateTime frameTime(int index) const;
    // The last frame at or before a time; 0 before the first, -1 when there are none.
    int frameAt(const QDateTime &at) const;
    // Refreshes the writer counted: the stored ones and their skipped repeats.
    qint64 countedRefreshes() const;

    // The frame's answers fetched and read as a live refresh.
    Frame frame(int index) const;
    // The settings in force at the frame: command header to argument text, in the settings
    // table's order (RecordingFormat::settingsFromJson); none when the frame has none noted.
    QList<std::pair<QString, QString>> settingsAt(int index) const;
    // The identity of the instrument that sent the frame.
    QString identityAt(int index) const;

    const QList<Event> &events() const { return m_events; }
    const QList<Gap> &gaps() const { return m_gaps; }

private:
    struct Database;

    bool fail(const QString &message);
    bool checkLayout();
    bool loadInfo();
    bool loadEvents();
    bool loadIndex();
    void findGaps();
    QString damaged(const QString &reason) const;

    std::unique_ptr<Database> m_db;
    QString m_path;
    QString m_error;
    QMap<QString, QString> m_info;
    std::vector<Entry> m_entries;
    QList<Event> m_events;
    QList<Gap> m_gaps;
};
