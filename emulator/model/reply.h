// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>

#include <chrono>

namespace emu {

// What the instrument sends back for one command received on the OUT endpoint.
struct Reply
{
    enum class Kind {
        Answer,  // one bulk IN transfer carrying `data` (empty data: a zero-length packet)
        Nothing, // no packet at all: the host's read runs into its time-out
    };

    Kind kind = Kind::Nothing;
    QByteArray data;
    // Time from the command's arrival until the answer is ready to be read. An answer that
    // becomes ready after the host's read has timed out is delivered to the next read.
    std::chrono::milliseconds delay{0};

    static Reply answer(QByteArray bytes, std::chrono::milliseconds after = {})
    {
        return Reply{Kind::Answer, std::move(bytes), after};
    }
    static Reply nothing() { return Reply{}; }
};

} // namespace emu
