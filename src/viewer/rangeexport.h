// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A range of a recording's refreshes as CSV: each refresh in the very words of the export of
// one refresh (files/waveformcsv), naming its own time. Either one file with a block per
// refresh (each block starts with a "# refresh N of M" line and is followed by an empty
// line), or one file per refresh. A refresh that fails the size check is a block of one
// comment line saying why; no file of its own. In the formats for other tools (a sigrok
// session, a WAV file) a range is one file per refresh beside the name chosen, numbered by the
// refresh's place in the recording ("run-0042.sr"); a refresh that fails the size check, or
// whose time base the format cannot hold, has no file. Pure: Qt Core.

#include "files/waveformcsv.h"
#include "files/waveformformat.h"
#include "instrument/cyclesnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class RecordedFrames;

namespace RangeExport {

// Columns added after the channels' (the math channel's while it is on).
using ExtraColumns = std::function<std::vector<ExtraCsvColumn>(const CycleSnapshot &)>;

// Refreshes first..last (both included, clamped to the recording) in one text.
QByteArray blocks(const RecordedFrames &frames, int first, int last, const QDateTime &savedAt,
                  const ExtraColumns &extra = {});

// One refresh's own file, as the folder export writes it; empty for a refresh that cannot be
// shown.
QByteArray single(const RecordedFrames &frames, int index, const QDateTime &savedAt,
                  const ExtraColumns &extra = {});
// Its name in the folder: "larkvane-000042-20261217-143005-412.csv" (the refresh's number
// from 1, and its time to the millisecond), so the files sort in the recording's order.
QString fileName(const RecordedFrames &frames, int index);

// Refreshes first..last (clamped to the recording) as a sigrok session or a WAV file each:
// their paths (WaveformFormats::numberedPath of path), each made when asked for.
WaveformFiles filePerRefresh(const RecordedFrames &frames, int first, int last,
                             WaveformFormat format, const QString &path);

} // namespace RangeExport
