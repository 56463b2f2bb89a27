// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/rangestatistics.h"

#include "viewer/recordedframes.h"

#include <algorithm>

RangeStatistics::RangeStatistics(const RecordedFrames *frames, QObject *parent)
    : QObject(parent), m_frames(frames)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RangeStatistics::turn);
}

void RangeStatistics::start(int first, int last)
{
    m_work = Result();
    m_work.first = std::max(0, first);
    m_work.last = std::min(last, m_frames->count() - 1);
    m_next = m_work.first;
    m_timer.start();
}

void RangeStatistics::add(Result &result, const RecordedFrames &frames, int index,
                          const MathSource &math)
{
    const std::optional<CycleSnapshot> snapshot = frames.frame(index);
    if (!snapshot) {
        ++result.skipped;
        return;
    }
    const std::array<Measure::ChannelMeasurements, 2> values = Measure::measureSnapshot(*snapshot);
    const std::optional<Measure::NamedMeasurements> mathValues =
        math ? math(*snapshot) : std::nullopt;
    const bool fresh = result.statistics.refreshCount() == 0;
    result.statistics.add(*snapshot, values, mathValues ? &*mathValues : nullptr);
    if (fresh || result.statistics.lastAddReset())
        result.countedSince = snapshot->receivedAt;
}

RangeStatistics::Result RangeStatistics::over(const RecordedFrames &frames, int first, int last,
                                              const MathSource &math)
{
    Result result;
    result.first = std::max(0, first);
    result.last = std::min(last, frames.count() - 1);
    for (int i = result.first; i <= result.last; ++i)
        add(result, frames, i, math);
    return result;
}

void RangeStatistics::turn()
{
    const int end = std::min(m_work.last + 1, m_next + kFramesPerTurn);
    for (; m_next < end; ++m_next)
        add(m_work, *m_frames, m_next, m_math);
    const int total = m_work.last - m_work.first + 1;
    emit progress(m_next - m_work.first, total);
    if (m_next > m_work.last) {
        m_timer.stop();
        m_done = m_work;
        emit finished();
    }
}
