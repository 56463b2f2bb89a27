// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Replies queued for exact command texts, to make the instrument answer as a test wants.

#include "reply.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

namespace emu {

class ReplyScripts
{
public:
    // `times` negative: until cleared. Scripts for one command are used in the order given.
    void add(const QByteArray &command, const Reply &reply, int times);
    // The scripted reply for `command`, using up one of its times; nullopt when none is left.
    std::optional<Reply> take(const QByteArray &command);
    void clear() { m_scripts.clear(); }

private:
    struct Script
    {
        Reply reply;
        int remaining; // negative: without end
    };
    QHash<QByteArray, QList<Script>> m_scripts;
};

} // namespace emu
