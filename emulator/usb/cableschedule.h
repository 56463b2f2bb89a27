// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Timed cable actions (pull the cable, push it back, keep flapping) on a thread of their own,
// so a launcher or a test can let the instrument come and go while it waits for something
// else. Stopping (or destroying) cancels what has not run yet and waits for a running action.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace emu {

class CableSchedule
{
public:
    using Action = std::function<void()>;

    CableSchedule() = default;
    ~CableSchedule();
    CableSchedule(const CableSchedule &) = delete;
    CableSchedule &operator=(const CableSchedule &) = delete;

    // Runs `action` once, `delay` from now.
    void after(std::chrono::milliseconds delay, Action action);
    // Runs `action` every `period`, the first time one period from now.
    void every(std::chrono::milliseconds period, Action action);
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        Clock::time_point due;
        Clock::duration period; // zero: once
        Action action;
    };

    void add(Entry entry);
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Entry> m_entries;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace emu
