// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "cableschedule.h"

#include <algorithm>

namespace emu {

CableSchedule::~CableSchedule()
{
    stop();
}

void CableSchedule::after(std::chrono::milliseconds delay, Action action)
{
    add({Clock::now() + delay, Clock::duration::zero(), std::move(action)});
}

void CableSchedule::every(std::chrono::milliseconds period, Action action)
{
    add({Clock::now() + period, std::max<Clock::duration>(period, std::chrono::milliseconds(1)),
         std::move(action)});
}

void CableSchedule::add(Entry entry)
{
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_all();
}

void CableSchedule::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_entries.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CableSchedule::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_entries.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto earliest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry &a, const Entry &b) { return a.due < b.due; });
        if (Clock::now() < earliest->due) {
            m_wake.wait_until(lock, earliest->due);
            continue;
        }
        Action action = earliest->action;
        if (earliest->period == Clock::duration::zero())
            m_entries.erase(earliest);
        else
            earliest->due += earliest->period;
        lock.unlock();
        action();
        lock.lock();
    }
}

} // namespace emu
