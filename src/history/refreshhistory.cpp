// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "history/refreshhistory.h"

#include "refresh/refreshcycle.h"

#include <algorithm>

namespace {
// What one heap block of a byte array costs beyond its bytes: Qt's header and the allocator's.
constexpr qsizetype kBlockOverhead = 32;

qsizetype blockBytes(const QByteArray &bytes)
{
    return bytes.isEmpty() ? 0 : bytes.capacity() + kBlockOverhead;
}

// The answers arrive as arrays of their own size; one that carries spare room (a read buffer
// cut short) is copied to its size before it is kept for long.
QByteArray compact(const QByteArray &bytes)
{
    if (bytes.capacity() <= bytes.size() + kBlockOverhead)
        return bytes;
    return QByteArray(bytes.constData(), bytes.size());
}
} // namespace

RefreshHistory::RefreshHistory(int capacity)
    : m_capacity(std::clamp(capacity, kMinCapacity, kMaxCapacity))
{}

void RefreshHistory::setCapacity(int refreshes)
{
    m_capacity = std::clamp(refreshes, kMinCapacity, kMaxCapacity);
    while (int(m_entries.size()) > m_capacity)
        dropOldest();
}

qint64 RefreshHistory::append(const CycleSnapshot &snapshot, Settings settings)
{
    Entry entry;
    // The header and the offset rarely change between refreshes: the same bytes share one
    // block with the refresh before.
    const Entry *before = m_entries.empty() ? nullptr : &m_entries.back();
    if (before && before->header == snapshot.headerAnswer) {
        entry.header = before->header;
        entry.headerIsOwn = false;
    } else {
        entry.header = compact(snapshot.headerAnswer);
    }
    if (before && before->offset == snapshot.offsetAnswer) {
        entry.offset = before->offset;
        entry.offsetIsOwn = false;
    } else {
        entry.offset = compact(snapshot.offsetAnswer);
    }
    entry.ch1 = compact(snapshot.data1);
    entry.ch2 = compact(snapshot.data2);
    entry.identity =
        before && before->identity == snapshot.identity ? before->identity : snapshot.identity;
    entry.msecs = snapshot.receivedAt.toMSecsSinceEpoch();
    entry.settings = std::move(settings);
    m_bytes += ownBytes(entry);
    m_entries.push_back(std::move(entry));
    while (int(m_entries.size()) > m_capacity)
        dropOldest();
    return m_nextSerial++;
}

void RefreshHistory::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

void RefreshHistory::dropOldest()
{
    m_bytes -= ownBytes(m_entries.front());
    m_entries.pop_front();
    // What the dropped refresh held for the next one is now the next one's to count.
    if (m_entries.empty())
        return;
    Entry &next = m_entries.front();
    if (!next.headerIsOwn) {
        next.headerIsOwn = true;
        m_bytes += blockBytes(next.header);
    }
    if (!next.offsetIsOwn) {
        next.offsetIsOwn = true;
        m_bytes += blockBytes(next.offset);
    }
}

qsizetype RefreshHistory::ownBytes(const Entry &entry)
{
    // The identity and the settings are shared by long runs of refreshes, and not counted.
    return qsizetype(sizeof(Entry)) + blockBytes(entry.ch1) + blockBytes(entry.ch2) +
           (entry.headerIsOwn ? blockBytes(entry.header) : 0) +
           (entry.offsetIsOwn ? blockBytes(entry.offset) : 0);
}

const RefreshHistory::Entry *RefreshHistory::entry(qint64 serial) const
{
    if (!contains(serial))
        return nullptr;
    return &m_entries[std::size_t(serial - firstSerial())];
}

std::optional<CycleSnapshot> RefreshHistory::snapshot(qint64 serial) const
{
    const Entry *e = entry(serial);
    if (!e)
        return std::nullopt;
    return RefreshCycle::read({e->header, e->offset, e->ch1, e->ch2}, e->identity,
                              QDateTime::fromMSecsSinceEpoch(e->msecs))
        .snapshot;
}

QDateTime RefreshHistory::time(qint64 serial) const
{
    const Entry *e = entry(serial);
    return e ? QDateTime::fromMSecsSinceEpoch(e->msecs) : QDateTime();
}

RefreshHistory::Settings RefreshHistory::settings(qint64 serial) const
{
    const Entry *e = entry(serial);
    return e ? e->settings : Settings();
}
