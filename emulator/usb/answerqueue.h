// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The instrument's outgoing answers in the order their commands arrived. An answer may only
// be read once it is ready, and an answer waiting at the head holds back every later one, as
// a device that works through its commands one at a time would.
//
// Reads follow the bulk packet model: the device sends 512-byte packets, so a read whose
// buffer is a whole number of packets takes that many bytes and leaves the rest of the
// answer for the next read, while a buffer that ends inside a packet overflows: it is filled,
// the read fails with an overflow and the rest of that answer is lost.
//
// Not thread-safe; its owner guards it.

#include <QByteArray>

#include <chrono>
#include <deque>
#include <optional>

namespace emu {

class AnswerQueue
{
public:
    using Clock = std::chrono::steady_clock;

    struct Delivery
    {
        QByteArray bytes;
        bool overflow = false;
    };

    void push(QByteArray answer, Clock::time_point readyAt);
    bool isEmpty() const { return m_answers.empty(); }
    // When the head answer is ready (nothing when the queue is empty).
    std::optional<Clock::time_point> headReadyAt() const;
    bool headReady(Clock::time_point now) const;
    // Takes what one read with a buffer of `bufferLength` bytes receives of the head answer.
    // Precondition: the queue is not empty.
    Delivery takeFor(int bufferLength);
    void clear() { m_answers.clear(); }

private:
    struct Answer
    {
        QByteArray bytes;
        Clock::time_point readyAt;
    };
    std::deque<Answer> m_answers;
};

} // namespace emu
