// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "answerqueue.h"

#include "devicerecords.h"

#include <algorithm>

namespace emu {

void AnswerQueue::push(QByteArray answer, Clock::time_point readyAt)
{
    // An answer cannot overtake the one before it.
    if (!m_answers.empty())
        readyAt = std::max(readyAt, m_answers.back().readyAt);
    m_answers.push_back({std::move(answer), readyAt});
}

std::optional<AnswerQueue::Clock::time_point> AnswerQueue::headReadyAt() const
{
    if (m_answers.empty())
        return std::nullopt;
    return m_answers.front().readyAt;
}

bool AnswerQueue::headReady(Clock::time_point now) const
{
    return !m_answers.empty() && m_answers.front().readyAt <= now;
}

AnswerQueue::Delivery AnswerQueue::takeFor(int bufferLength)
{
    Answer &head = m_answers.front();
    bufferLength = std::max(bufferLength, 0);
    if (head.bytes.size() <= bufferLength) {
        Delivery whole{std::move(head.bytes), false};
        m_answers.pop_front();
        return whole;
    }
    Delivery part{head.bytes.left(bufferLength), false};
    if (bufferLength > 0 && bufferLength % records::kMaxPacketSize == 0) {
        // The read ended on a packet boundary: the device keeps the rest for the next read.
        head.bytes.remove(0, bufferLength);
        return part;
    }
    part.overflow = true;
    m_answers.pop_front();
    return part;
}

} // namespace emu
