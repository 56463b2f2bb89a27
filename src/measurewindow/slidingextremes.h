// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QtGlobal>

#include <deque>
#include <utility>

// The smallest and largest of the values of a sliding time window, kept up to date as values
// come in at the new end and leave at the old one, in constant time per value on average:
// each side keeps only the values that may still become the extreme.
class SlidingExtremes
{
public:
    bool isEmpty() const { return m_low.empty(); }
    double min() const { return m_low.front().second; }
    double max() const { return m_high.front().second; }

    // `time` never goes backwards.
    void push(qint64 time, double value)
    {
        while (!m_low.empty() && m_low.back().second >= value)
            m_low.pop_back();
        m_low.emplace_back(time, value);
        while (!m_high.empty() && m_high.back().second <= value)
            m_high.pop_back();
        m_high.emplace_back(time, value);
    }

    // Forgets the values from before `time`.
    void dropBefore(qint64 time)
    {
        while (!m_low.empty() && m_low.front().first < time)
            m_low.pop_front();
        while (!m_high.empty() && m_high.front().first < time)
            m_high.pop_front();
    }

    void clear()
    {
        m_low.clear();
        m_high.clear();
    }

private:
    std::deque<std::pair<qint64, double>> m_low;
    std::deque<std::pair<qint64, double>> m_high;
};
