// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The refreshes of a recording, as the recording window reads them: how many, when each came,
// each rebuilt into the snapshot the live window drew from it, the settings in force and the
// stretches without refreshes. The recording's file reader is one implementation; MemoryFrames
// (below) another, for the tests, the benchmarks and refreshes already in memory.
// Pure: Qt Core.

#include "instrument/cyclesnapshot.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class RecordedFrames
{
public:
    // One setting in force: its command header as sent ("  :CH1:SCALe") and its argument text
    // exactly as the instrument was given or reported it ("1.0V").
    using Setting = QPair<QString, QString>;
    // A stretch without refreshes: from the last refresh before it to the first after it.
    using Gap = QPair<QDateTime, QDateTime>;

    virtual ~RecordedFrames() = default;

    // The file the refreshes come from (shown in the window's title); any text for refreshes
    // that come from no file.
    virtual QString fileName() const = 0;
    // How many refreshes are stored; indices run from 0 to count() - 1, oldest first.
    virtual int count() const = 0;
    // When refresh `index` came, on the local clock, to the millisecond; times never go back
    // from one index to the next. Invalid for an index out of range.
    virtual QDateTime time(int index) const = 0;
    // The refresh rebuilt through RefreshCycle::read from its four answers as they came: the
    // very snapshot the live window drew. Empty for an index out of range, for a refresh whose
    // waveform answers fail the size check and for one that cannot be read; then *whyNot (when
    // given) says why in a sentence for the user.
    virtual std::optional<CycleSnapshot> frame(int index, QString *whyNot = nullptr) const = 0;
    // The settings in force when refresh `index` came, in the settings table's order.
    virtual QList<Setting> settings(int index) const = 0;
    // The stretches without refreshes, oldest first: the link lost until it was back, and any
    // pause longer than kLongPauseMs between two refreshes.
    virtual QList<Gap> gaps() const = 0;

    // A pause between two refreshes longer than this counts as a gap.
    static constexpr qint64 kLongPauseMs = 2000;
};

namespace RecordedFrameIndex {
// The last refresh that came at or before `time` (the first refresh for an earlier time);
// -1 when there is none. Binary search over time(); O(log count()).
int atOrBefore(const RecordedFrames &frames, const QDateTime &time);
} // namespace RecordedFrameIndex
