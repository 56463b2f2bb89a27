// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// libFuzzer target: what a network client sends, turned into commands by the SCPI server's
// line splitter, in chunks of the sizes the input chooses, and every answer framed.
//
// Input: byte 0 repeats the body (1 to 32 times, so lines beyond the 64 KiB limit are
// reached with short inputs); byte 1 seeds the chunk sizes; byte 2 is the length of a tail
// sent once after the repeats (so a long line can end exactly at, or just past, the limit);
// the rest is the body, then the tail.
// Findings besides the sanitizers': a command that differs from what a plain reading of the
// whole stream gives (split at LF, one CR before it dropped, empty lines dropped, the first
// line over the limit ending everything), a splitter holding more than one line's room, or a
// framed answer that does not end in LF or changes the answer's bytes.

#include "remote/scpianswer.h"
#include "remote/scpilinesplitter.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

// The commands of the whole stream, read at once; overLimit when a line went over.
QList<QByteArray> plainReading(const QByteArray &stream, bool *overLimit)
{
    QList<QByteArray> commands;
    *overLimit = false;
    qsizetype from = 0;
    while (true) {
        const qsizetype end = stream.indexOf('\n', from);
        QByteArray line = stream.mid(from, end < 0 ? -1 : end - from);
        if (end < 0) {
            // An unended line over the room of one line and its CR is a fault already.
            *overLimit = line.size() > ScpiLineSplitter::kMaxLineBytes + 1;
            return commands;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > ScpiLineSplitter::kMaxLineBytes) {
            *overLimit = true;
            return commands;
        }
        if (!line.isEmpty())
            commands.append(line);
        from = end + 1;
    }
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int repeats = 1 + data[0] % 32;
    unsigned seed = data[1];
    const QByteArray rest(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const qsizetype tail = qMin(qsizetype(data[2]), rest.size());
    const QByteArray once = rest.left(rest.size() - tail);
    const QByteArray stream = once.repeated(repeats) + rest.right(tail);

    ScpiLineSplitter splitter;
    QList<QByteArray> got;
    qsizetype at = 0;
    while (at < stream.size()) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype chunk = 1 + qsizetype((seed >> 8) % 9000);
        got += splitter.feed(stream.mid(at, chunk));
        at += chunk;
        check(splitter.pendingBytes() <= ScpiLineSplitter::kMaxLineBytes + 1);
    }
    bool overLimit = false;
    const QList<QByteArray> expected = plainReading(stream, &overLimit);
    check(got == expected);
    check(splitter.overLimit() == overLimit);

    for (const QByteArray &command : std::as_const(got)) {
        check(!command.isEmpty() && !command.contains('\n'));
        const QByteArray framed = ScpiAnswer::framed(command);
        check(framed.endsWith('\n'));
        check(framed.startsWith(command));
        check(framed.size() == command.size() + 1 ||
              (framed == command && !ScpiAnswer::isBinary(command)));
    }
    check(ScpiAnswer::framed(once).endsWith('\n'));
    return 0;
}
