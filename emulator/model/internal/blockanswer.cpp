// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "blockanswer.h"

#include <QtEndian>

namespace emu {

QByteArray blockAnswer(const QByteArray &payload)
{
    QByteArray answer(4, '\0');
    qToLittleEndian<quint32>(quint32(payload.size()), answer.data());
    return answer + payload;
}

QByteArray waveformAnswer(const Trace &trace)
{
    return blockAnswer(
        QByteArray(reinterpret_cast<const char *>(trace.data()), qsizetype(trace.size())));
}

} // namespace emu
