// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordedframes.h"

namespace RecordedFrameIndex {

int atOrBefore(const RecordedFrames &frames, const QDateTime &time)
{
    const int count = frames.count();
    if (count == 0)
        return -1;
    // The first index whose time is after `time`, then the one before it.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (frames.time(middle) <= time)
            low = middle + 1;
        else
            high = middle;
    }
    return std::max(0, low - 1);
}

} // namespace RecordedFrameIndex
