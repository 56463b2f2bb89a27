// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "replyscripts.h"

namespace emu {

void ReplyScripts::add(const QByteArray &command, const Reply &reply, int times)
{
    if (times != 0)
        m_scripts[command].append(Script{reply, times});
}

std::optional<Reply> ReplyScripts::take(const QByteArray &command)
{
    const auto found = m_scripts.find(command);
    if (found == m_scripts.end())
        return std::nullopt;
    QList<Script> &queue = found.value();
    const Reply reply = queue.first().reply;
    if (queue.first().remaining > 0 && --queue.first().remaining == 0) {
        queue.removeFirst();
        if (queue.isEmpty())
            m_scripts.erase(found);
    }
    return reply;
}

} // namespace emu
