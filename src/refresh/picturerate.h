// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The rate of good pictures: refreshes whose answers passed the size check and were drawn,
// measured over the last few of them. A refresh that failed is no picture and is not counted;
// a pause, a change of pace or a stretch without pictures starts the measurement anew. It also
// says how long the picture on screen has gone without a new one.

#include <QElapsedTimer>
#include <QObject>

#include <deque>

class RefreshFeed;

class PictureRate : public QObject
{
    Q_OBJECT

public:
    // How many good pictures the rate is measured over.
    static constexpr int kWindow = 10;

    explicit PictureRate(QObject *parent = nullptr);

    // Counts the feed's good refreshes.
    void watch(const RefreshFeed *feed);

    // A good picture arrived now.
    void notePicture();
    // The next pictures start a new measurement (the pace changed, a pause, a stale stretch).
    void restart();

    // Good pictures per second; 0 before two of them since the last restart.
    double rate() const;
    // Milliseconds since the last good picture, or since this was built when none came yet.
    qint64 msSincePicture() const { return m_sincePicture.elapsed(); }
    bool hadPicture() const { return m_hadPicture; }

signals:
    void changed();

private:
    QElapsedTimer m_clock;
    QElapsedTimer m_sincePicture;
    std::deque<qint64> m_pictures; // ms on m_clock of the last good pictures
    bool m_hadPicture = false;
};
