// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The last good refreshes, kept in memory to be shown again. Each keeps the four answers as
// they came, the identity and the time; the settings the instrument had are kept by change,
// shared by every refresh they held for. A refresh is read again through the same reading and
// size check as a live one, so its picture is drawn from exactly what was drawn live.
//
// Refreshes are numbered as they come (serials, never reused): a serial names the same refresh
// while newer ones arrive and the oldest fall off. Pure: Qt Core, no widgets.

#include "instrument/cyclesnapshot.h"
#include "state/instrumentsettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

class RefreshHistory
{
public:
    static constexpr int kDefaultCapacity = 2000;
    static constexpr int kMinCapacity = 100;
    static constexpr int kMaxCapacity = 100000;

    using Settings = std::shared_ptr<const InstrumentSettings::Snapshot>;

    explicit RefreshHistory(int capacity = kDefaultCapacity);

    // How many refreshes are kept, within kMinCapacity..kMaxCapacity; the oldest go first.
    void setCapacity(int refreshes);
    int capacity() const { return m_capacity; }

    // Keeps a refresh with the settings in force (null: none known); returns its serial.
    qint64 append(const CycleSnapshot &snapshot, Settings settings = {});
    void clear();

    bool isEmpty() const { return m_entries.empty(); }
    int size() const { return int(m_entries.size()); }
    // The oldest and the newest serial kept (meaningless while empty).
    qint64 firstSerial() const { return m_nextSerial - qint64(m_entries.size()); }
    qint64 lastSerial() const { return m_nextSerial - 1; }
    bool contains(qint64 serial) const
    {
        return !isEmpty() && serial >= firstSerial() && serial <= lastSerial();
    }

    // The refresh as it was read live; empty for a serial no longer (or not yet) kept.
    std::optional<CycleSnapshot> snapshot(qint64 serial) const;
    // When it ended, on the local clock (invalid for a serial not kept).
    QDateTime time(qint64 serial) const;
    // The settings in force when it came (null when none were known).
    Settings settings(qint64 serial) const;

    // The memory the kept refreshes hold, in bytes: each entry and the answers it alone holds.
    qsizetype bytesUsed() const { return m_bytes; }

private:
    struct Entry
    {
        QByteArray header;
        QByteArray offset;
        QByteArray ch1;
        QByteArray ch2;
        QString identity;
        qint64 msecs = 0;
        Settings settings;
        // False where the bytes are shared with the entry before (and counted there).
        bool headerIsOwn = true;
        bool offsetIsOwn = true;
    };

    const Entry *entry(qint64 serial) const;
    static qsizetype ownBytes(const Entry &entry);
    void dropOldest();

    std::deque<Entry> m_entries;
    int m_capacity;
    qint64 m_nextSerial = 0;
    qsizetype m_bytes = 0;
};
