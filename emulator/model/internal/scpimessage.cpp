// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "scpimessage.h"

#include <cctype>

namespace emu {

std::optional<ScpiMessage> parseScpiMessage(QByteArrayView text)
{
    const QByteArrayView trimmed = text.trimmed();
    qsizetype headerEnd = 0;
    while (headerEnd < trimmed.size() && !std::isspace(uchar(trimmed[headerEnd])))
        ++headerEnd;
    QByteArrayView header = trimmed.first(headerEnd);

    ScpiMessage message;
    message.argument = trimmed.sliced(headerEnd).trimmed().toByteArray();
    if (header.endsWith('?')) {
        message.query = true;
        header.chop(1);
    }
    if (header.startsWith(':'))
        header = header.sliced(1);
    if (header.isEmpty())
        return std::nullopt;
    message.keywords = header.toByteArray().split(':');
    for (const QByteArray &keyword : std::as_const(message.keywords)) {
        if (keyword.isEmpty())
            return std::nullopt;
    }
    return message;
}

bool keywordMatches(QByteArrayView received, QByteArrayView spelling)
{
    qsizetype shortLength = 0;
    while (shortLength < spelling.size() && !std::islower(uchar(spelling[shortLength])))
        ++shortLength;
    return received.compare(spelling, Qt::CaseInsensitive) == 0 ||
           received.compare(spelling.first(shortLength), Qt::CaseInsensitive) == 0;
}

bool headerMatches(const QList<QByteArray> &keywords, QByteArrayView path)
{
    // Walks the path in place: the command table is searched for every message.
    qsizetype start = 0;
    for (const QByteArray &keyword : keywords) {
        if (start > path.size())
            return false;
        qsizetype end = path.indexOf(':', start);
        if (end < 0)
            end = path.size();
        if (!keywordMatches(keyword, path.sliced(start, end - start)))
            return false;
        start = end + 1;
    }
    return start == path.size() + 1;
}

} // namespace emu
