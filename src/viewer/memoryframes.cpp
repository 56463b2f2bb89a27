// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/memoryframes.h"

#include "instrument/instrumentfacts.h"
#include "instrument/settingtable.h"
#include "refresh/refreshcycle.h"

#include <QCoreApplication>

#include <algorithm>

MemoryFrames::MemoryFrames(const QString &fileName) : m_fileName(fileName) {}

void MemoryFrames::append(const QList<QByteArray> &answers, const QString &identity,
                          const QDateTime &time, const QList<Setting> &settings)
{
    const qint64 msecs = time.toMSecsSinceEpoch();
    if (!m_frames.empty()) {
        const qint64 before = m_frames.back().msecs;
        if (msecs - before > kLongPauseMs)
            m_pauses.append({QDateTime::fromMSecsSinceEpoch(before), time});
    }
    // The same settings as the refresh before share its list.
    QList<Setting> kept = settings;
    if (!m_frames.empty() && m_frames.back().settings == settings)
        kept = m_frames.back().settings;
    m_frames.push_back({answers, identity, msecs, kept});
}

void MemoryFrames::append(const CycleSnapshot &snapshot)
{
    append({snapshot.headerAnswer, snapshot.offsetAnswer, snapshot.data1, snapshot.data2},
           snapshot.identity, snapshot.receivedAt, reportedSettings(snapshot));
}

void MemoryFrames::addGap(const QDateTime &from, const QDateTime &to)
{
    m_linkGaps.append({from, to});
}

QList<RecordedFrames::Setting> MemoryFrames::reportedSettings(const CycleSnapshot &snapshot)
{
    QList<Setting> settings;
    for (const SettingTable::Row &row : SettingTable::rows()) {
        QString text;
        if (row.source == SettingTable::Source::ScreenHeader && row.headerField)
            text = snapshot.header.*row.headerField;
        else if (row.source == SettingTable::Source::OffsetAnswer && snapshot.hoffsetReported)
            text = QString::fromLatin1(snapshot.offsetAnswer.trimmed());
        if (!text.isEmpty())
            settings.append({QString::fromLatin1(row.header), text});
    }
    return settings;
}

QDateTime MemoryFrames::time(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QDateTime::fromMSecsSinceEpoch(m_frames[size_t(index)].msecs);
}

std::optional<CycleSnapshot> MemoryFrames::frame(int index, QString *whyNot) const
{
    if (index < 0 || index >= count()) {
        if (whyNot)
            *whyNot =
                QCoreApplication::translate("RecordedFrames", "The recording has no refresh %1.")
                    .arg(index + 1);
        return std::nullopt;
    }
    const Stored &stored = m_frames[size_t(index)];
    const RefreshCycle::Result read =
        RefreshCycle::read(stored.answers, stored.identity, time(index));
    if (!read.snapshot && whyNot) {
        //: %1 and %2 are the sizes in bytes of the two waveform answers, %3 the size a whole
        //: trace has (604).
        *whyNot = QCoreApplication::translate(
                      "RecordedFrames",
                      "This refresh cannot be shown: its waveform answers have %1 (CH1) and "
                      "%2 (CH2) bytes, not the %3 of a whole trace.")
                      .arg(read.ch1Size)
                      .arg(read.ch2Size)
                      .arg(Instrument::kWaveformAnswerSize);
    }
    return read.snapshot;
}

QList<RecordedFrames::Setting> MemoryFrames::settings(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_frames[size_t(index)].settings;
}

QList<RecordedFrames::Gap> MemoryFrames::gaps() const
{
    // The link's gaps, and the pauses no such gap covers, oldest first.
    QList<Gap> all = m_linkGaps;
    for (const Gap &pause : m_pauses) {
        const bool covered = std::any_of(m_linkGaps.cbegin(), m_linkGaps.cend(), [&](const Gap &g) {
            return g.first <= pause.first && g.second >= pause.second;
        });
        if (!covered)
            all.append(pause);
    }
    std::sort(all.begin(), all.end(), [](const Gap &a, const Gap &b) { return a.first < b.first; });
    return all;
}
