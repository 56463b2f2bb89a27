// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/scpianswer.h"

namespace ScpiAnswer {

bool isQuery(const QByteArray &command)
{
    return command.contains('?');
}

bool isBinary(const QByteArray &answer)
{
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f)
            return true;
    }
    return false;
}

QByteArray framed(const QByteArray &answer)
{
    if (!isBinary(answer) && answer.endsWith('\n'))
        return answer;
    return answer + '\n';
}

} // namespace ScpiAnswer
