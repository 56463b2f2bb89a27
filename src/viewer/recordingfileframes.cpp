// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordingfileframes.h"

#include <algorithm>
#include <limits>

RecordingFileFrames::RecordingFileFrames(std::unique_ptr<RecordingReader> reader)
    : m_reader(std::move(reader))
{
    m_times.reserve(m_reader->entries().size());
    qint64 latest = std::numeric_limits<qint64>::min();
    for (const RecordingReader::Entry &entry : m_reader->entries()) {
        latest = std::max(latest, entry.atMs);
        m_times.push_back(latest);
    }
}

QString RecordingFileFrames::fileName() const
{
    return m_reader->path();
}

int RecordingFileFrames::count() const
{
    return m_reader->frameCount();
}

QDateTime RecordingFileFrames::time(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QDateTime::fromMSecsSinceEpoch(m_times[std::size_t(index)]);
}

std::optional<CycleSnapshot> RecordingFileFrames::frame(int index, QString *whyNot) const
{
    if (index < 0 || index >= count()) {
        if (whyNot)
            *whyNot = QString();
        return std::nullopt;
    }
    RecordingReader::Frame frame = m_reader->frame(index);
    if (!frame.good() && whyNot)
        *whyNot = frame.problem;
    return std::move(frame.snapshot);
}

QList<RecordedFrames::Setting> RecordingFileFrames::settings(int index) const
{
    QList<Setting> settings;
    if (index < 0 || index >= count())
        return settings;
    for (const auto &[header, text] : m_reader->settingsAt(index))
        settings.append({header, text});
    return settings;
}

QList<RecordedFrames::Gap> RecordingFileFrames::gaps() const
{
    QList<Gap> gaps;
    for (const RecordingReader::Gap &gap : m_reader->gaps())
        gaps.append({QDateTime::fromMSecsSinceEpoch(gap.fromMs),
                     QDateTime::fromMSecsSinceEpoch(std::max(gap.fromMs, gap.toMs))});
    return gaps;
}
