// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Turns the bytes a network client sends into commands: one line, one command. A line ends
// with LF; a CR just before the LF is dropped, any other byte (NUL, invalid UTF-8, binary)
// stays as it came. An empty line is no command. A line longer than kMaxLineBytes (without
// its CR and LF) is a fault: the splitter stops and keeps nothing more, so a client that
// never sends an LF cannot make it grow beyond one line's room.

#include <QByteArray>
#include <QList>

class ScpiLineSplitter
{
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    // Appends bytes and returns the commands they complete, in order. After a line went over
    // the limit, returns nothing more.
    QList<QByteArray> feed(const QByteArray &bytes);

    // A line went over the limit.
    bool overLimit() const { return m_overLimit; }
    // The bytes of the line not yet ended.
    qsizetype pendingBytes() const { return m_partial.size(); }

private:
    QByteArray m_partial;
    bool m_overLimit = false;
};
