// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/rangeexport.h"

#include "viewer/recordedframes.h"

#include <algorithm>

namespace RangeExport {

namespace {

QByteArray csvOf(const CycleSnapshot &snapshot, const QDateTime &savedAt, const ExtraColumns &extra)
{
    return waveformCsv(snapshot, snapshot.identity, savedAt,
                       extra ? extra(snapshot) : std::vector<ExtraCsvColumn>(),
                       snapshot.receivedAt);
}

} // namespace

QByteArray blocks(const RecordedFrames &frames, int first, int last, const QDateTime &savedAt,
                  const ExtraColumns &extra)
{
    first = std::max(0, first);
    last = std::min(last, frames.count() - 1);
    QByteArray text;
    for (int i = first; i <= last; ++i) {
        // The file's own words are English, as the export of one refresh.
        text += QStringLiteral("# refresh %1 of %2, at %3\n")
                    .arg(i + 1)
                    .arg(frames.count())
                    .arg(frames.time(i).toString(Qt::ISODateWithMs))
                    .toUtf8();
        QString whyNot;
        const std::optional<CycleSnapshot> snapshot = frames.frame(i, &whyNot);
        if (snapshot)
            text += csvOf(*snapshot, savedAt, extra);
        else
            text += QStringLiteral("# not exported: %1\n").arg(whyNot).toUtf8();
        text += '\n';
    }
    return text;
}

QByteArray single(const RecordedFrames &frames, int index, const QDateTime &savedAt,
                  const ExtraColumns &extra)
{
    const std::optional<CycleSnapshot> snapshot = frames.frame(index);
    return snapshot ? csvOf(*snapshot, savedAt, extra) : QByteArray();
}

QString fileName(const RecordedFrames &frames, int index)
{
    return QStringLiteral("larkvane-%1-%2.csv")
        .arg(index + 1, 6, 10, QLatin1Char('0'))
        .arg(frames.time(index).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
}

WaveformFiles filePerRefresh(const RecordedFrames &frames, int first, int last,
                             WaveformFormat format, const QString &path)
{
    first = std::max(0, first);
    last = std::min(last, frames.count() - 1);
    WaveformFiles files;
    for (int i = first; i <= last; ++i)
        files.paths << WaveformFormats::numberedPath(path, i + 1, frames.count());
    // The refreshes are read one at a time as each file is written: a long range is never held
    // whole in memory. The frames are the window's, and the export ends before the window
    // does (its question about replacing files is the window's child).
    files.bytes = [&frames, first, format](int index, QString *why) -> std::optional<QByteArray> {
        const std::optional<CycleSnapshot> snapshot = frames.frame(first + index, why);
        if (!snapshot)
            return std::nullopt;
        return WaveformFormats::refreshFile(format, *snapshot, why);
    };
    return files;
}

} // namespace RangeExport
