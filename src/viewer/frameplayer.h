// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Playing a recording at the pace it was recorded, or 2, 5 or 10 times as fast. Each refresh
// is due when its recorded time has come on the player's clock, counted from the refresh
// playing started at; a wait longer than kLongestWaitMs (a gap, a long pause) is cut to
// kLongestWaitMs, and the pace goes on from the refresh after it. When the window takes longer
// to show a refresh than the recording gave it, the refreshes whose time has passed are
// skipped: the newest one due is shown, so playing keeps the recorded pace rather than fall
// behind. Pure: Qt Core.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class RecordedFrames;

class FramePlayer : public QObject
{
    Q_OBJECT

public:
    // The longest the player waits for the next refresh, however long the recording waited.
    static constexpr qint64 kLongestWaitMs = 1000;

    explicit FramePlayer(const RecordedFrames *frames, QObject *parent = nullptr);

    // How many times as fast as recorded (1 for the recorded pace); at least 0.01.
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    bool isPlaying() const { return m_playing; }
    // The refresh shown last while playing (the one playing started at, then each one due).
    int index() const { return m_index; }

    // Plays on from refresh `from`, which is shown already: the next one is due after its
    // recorded wait. From the last refresh, nothing plays.
    void play(int from);
    void stop();

signals:
    // The newest refresh whose time has come: show it.
    void frameDue(int index);
    // Playing started, or stopped (by stop() or at the last refresh).
    void playingChanged(bool playing);

private:
    void tick();
    void scheduleNext();
    // When refresh index + 1 is due on the player's clock, after refresh index at dueMs.
    double nextDue(int index, double dueMs) const;

    const RecordedFrames *m_frames;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_speed = 1.0;
    bool m_playing = false;
    int m_index = -1;
    // When m_index was due, on m_clock.
    double m_dueMs = 0;
};
