// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/frameplayer.h"

#include "viewer/recordedframes.h"

#include <algorithm>
#include <cmath>

FramePlayer::FramePlayer(const RecordedFrames *frames, QObject *parent)
    : QObject(parent), m_frames(frames)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FramePlayer::tick);
}

void FramePlayer::setSpeed(double speed)
{
    if (!(speed >= 0.01))
        speed = 0.01;
    if (speed == m_speed)
        return;
    // The refresh shown keeps its place; the next is due at the new pace.
    if (isPlaying()) {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        m_dueMs = now - (now - m_dueMs) * m_speed / speed;
    }
    m_speed = speed;
    if (isPlaying())
        scheduleNext();
}

void FramePlayer::play(int from)
{
    const bool was = m_playing;
    m_timer.stop();
    m_index = from;
    m_playing = from >= 0 && from < m_frames->count() - 1;
    if (!m_playing) {
        if (was)
            emit playingChanged(false);
        return;
    }
    m_clock.start();
    m_dueMs = 0;
    scheduleNext();
    if (!was)
        emit playingChanged(true);
}

void FramePlayer::stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.stop();
    emit playingChanged(false);
}

double FramePlayer::nextDue(int index, double dueMs) const
{
    const double waitMs =
        double(m_frames->time(index).msecsTo(m_frames->time(index + 1))) / m_speed;
    return dueMs + std::clamp(waitMs, 0.0, double(kLongestWaitMs));
}

void FramePlayer::scheduleNext()
{
    const double now = double(m_clock.nsecsElapsed()) / 1e6;
    const double wait = nextDue(m_index, m_dueMs) - now;
    m_timer.start(int(std::max(0.0, std::ceil(wait))));
}

void FramePlayer::tick()
{
    const int last = m_frames->count() - 1;
    const double now = double(m_clock.nsecsElapsed()) / 1e6;
    // At least the next refresh, and on to the newest whose time has come.
    m_dueMs = nextDue(m_index, m_dueMs);
    ++m_index;
    while (m_index < last) {
        const double due = nextDue(m_index, m_dueMs);
        if (due > now)
            break;
        m_dueMs = due;
        ++m_index;
    }
    if (m_index >= last)
        m_playing = false;
    emit frameDue(m_index);
    if (!m_playing) {
        // At the last refresh, or stopped by whoever showed this one.
        if (m_index >= last)
            emit playingChanged(false);
        return;
    }
    scheduleNext();
}
