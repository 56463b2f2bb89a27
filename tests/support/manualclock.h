// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "refresh/steadyclock.h"

#include <optional>

// A clock that stands still until the test moves it: the alarm runs out inside advance(), once
// the clock has reached its time, and not a millisecond before.
class ManualClock : public SteadyClock
{
public:
    using SteadyClock::SteadyClock;

    qint64 nowMs() const override { return m_now; }
    void startAlarm(int ms) override { m_due = m_now + ms; }
    void stopAlarm() override { m_due.reset(); }

    void advance(qint64 ms)
    {
        m_now += ms;
        if (m_due && m_now >= *m_due) {
            m_due.reset();
            emit alarm();
        }
    }
    bool alarmWaits() const { return m_due.has_value(); }

private:
    qint64 m_now = 0;
    std::optional<qint64> m_due;
};
