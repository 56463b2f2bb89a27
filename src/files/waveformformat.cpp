// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/waveformformat.h"

#include "files/sigroksession.h"
#include "files/wavfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace WaveformFormats {

const std::vector<WaveformFormat> &all()
{
    static const std::vector<WaveformFormat> formats = {
        WaveformFormat::Csv, WaveformFormat::SigrokSession, WaveformFormat::Wav};
    return formats;
}

QString suffix(WaveformFormat format)
{
    switch (format) {
    case WaveformFormat::SigrokSession:
        return QStringLiteral("sr");
    case WaveformFormat::Wav:
        return QStringLiteral("wav");
    case WaveformFormat::Csv:
        break;
    }
    return QStringLiteral("csv");
}

WaveformFormat forPath(const QString &path, WaveformFormat chosen)
{
    const QString typed = QFileInfo(path).suffix();
    for (WaveformFormat format : all()) {
        if (typed.compare(suffix(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return chosen;
}

std::optional<QByteArray> refreshFile(WaveformFormat format, const CycleSnapshot &cycle,
                                      QString *why)
{
    switch (format) {
    case WaveformFormat::SigrokSession:
        return SigrokSession::ofRefresh(cycle, why);
    case WaveformFormat::Wav:
        return WavFile::ofRefresh(cycle, why);
    case WaveformFormat::Csv:
        break;
    }
    return std::nullopt;
}

QString numberedPath(const QString &path, int number, int count)
{
    const int digits = std::max(4, int(QString::number(std::max(count, 1)).size()));
    const QFileInfo info(path);
    const QString numbered = QStringLiteral("%1-%2")
                                 .arg(info.completeBaseName())
                                 .arg(number, digits, 10, QLatin1Char('0'));
    const QString suffix = info.suffix();
    return info.dir().filePath(suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix);
}

} // namespace WaveformFormats
