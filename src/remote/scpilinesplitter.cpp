// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/scpilinesplitter.h"

namespace {

// A line's room: the line itself and the CR that may still come before its LF.
constexpr qsizetype kMaxPartialBytes = ScpiLineSplitter::kMaxLineBytes + 1;

} // namespace

QList<QByteArray> ScpiLineSplitter::feed(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    if (m_overLimit)
        return lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', from);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (m_partial.size() + (stop - from) > kMaxPartialBytes) {
            m_overLimit = true;
            m_partial.clear();
            m_partial.squeeze();
            return lines;
        }
        m_partial.append(bytes.constData() + from, stop - from);
        if (end < 0)
            break;
        if (m_partial.endsWith('\r'))
            m_partial.chop(1);
        if (m_partial.size() > kMaxLineBytes) {
            m_overLimit = true;
            m_partial.clear();
            m_partial.squeeze();
            return lines;
        }
        if (!m_partial.isEmpty())
            lines.append(m_partial);
        m_partial.clear();
        from = end + 1;
    }
    return lines;
}
