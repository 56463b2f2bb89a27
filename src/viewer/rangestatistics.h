// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The measurements' statistics over a range of a recording's refreshes, as the Measurements
// window keeps them live (Measure::MeasurementStatistics: a change of scale or time base
// starts them again from that refresh). A refresh that fails the size check is skipped and
// counted. Worked through kFramesPerTurn refreshes per turn of the event loop, so the window
// answers while 36,000 refreshes are measured; a new range given meanwhile starts again.
// Pure: Qt Core.

#include "instrument/cyclesnapshot.h"
#include "measure/measurements.h"
#include "measure/measurementstatistics.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class RecordedFrames;

class RangeStatistics : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFramesPerTurn = 200;
    // The math channel's measurements of a refresh; none while it is off.
    using MathSource =
        std::function<std::optional<Measure::NamedMeasurements>(const CycleSnapshot &)>;

    struct Result
    {
        Measure::MeasurementStatistics statistics;
        int first = 0; // the range, both ends included
        int last = -1;
        int skipped = 0;        // refreshes in the range that fail the size check
        QDateTime countedSince; // the first refresh the statistics count
    };

    explicit RangeStatistics(const RecordedFrames *frames, QObject *parent = nullptr);

    void setMathSource(MathSource source) { m_math = std::move(source); }

    // Starts measuring refreshes first..last (clamped to the recording); finished() follows.
    void start(int first, int last);
    bool isRunning() const { return m_timer.isActive(); }
    // The last range measured whole (valid once finished() was emitted).
    const Result &result() const { return m_done; }

    // The same, at once, on the caller's thread.
    static Result over(const RecordedFrames &frames, int first, int last,
                       const MathSource &math = {});

signals:
    void progress(int done, int total);
    void finished();

private:
    void turn();
    static void add(Result &result, const RecordedFrames &frames, int index,
                    const MathSource &math);

    const RecordedFrames *m_frames;
    MathSource m_math;
    QTimer m_timer;
    Result m_work;
    Result m_done;
    int m_next = 0;
};
