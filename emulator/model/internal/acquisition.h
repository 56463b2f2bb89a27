// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The oscilloscope's acquisition: it looks for the trigger edge, captures both channels'
// traces and keeps the run status, following the trigger's sweep:
//   AUTO  "TRIG'D" and a picture locked to the edge when the edge comes, otherwise "AUTO"
//         and a free-running picture that drifts with the signal;
//   NORM  "TRIG'D" when the edge comes, otherwise "WAIT", keeping the last picture;
//   SING  "WAIT" until the edge comes, then "STOP" with that picture frozen until the sweep
//         is set again.
// The emulated acquisition takes no time: a capture is made when the screen is asked for
// and the last one is older than a frame (20 ms) or the settings have changed since.

#include "instrumentsettings.h"
#include "screentrace.h"

#include <QByteArray>

#include <array>
#include <random>

namespace emu {

enum class RunStatus { Triggered, Auto, Wait, Stop };

QByteArray runStatusText(RunStatus status);

struct Screen
{
    std::array<Trace, 2> traces{};
    RunStatus status = RunStatus::Auto;
    // Counts the pictures captured: a new number is a new picture, an old one a picture kept.
    qint64 pictureNumber = 0;
};

class Acquisition
{
public:
    explicit Acquisition(unsigned noiseSeed);

    // The screen at `nowSeconds` on the instrument's clock.
    const Screen &screen(const InstrumentSettings &settings, double nowSeconds);
    // A setting changed: the next screen is captured anew.
    void invalidate() { m_stale = true; }
    // Arms a single acquisition again.
    void rearm();

private:
    void acquire(const InstrumentSettings &settings, double nowSeconds);
    void capture(const InstrumentSettings &settings, double triggerSeconds);
    int noise();

    Screen m_screen;
    bool m_captured = false;
    bool m_stale = true;
    bool m_singleDone = false;
    double m_acquiredAt = 0;
    std::minstd_rand m_random;
};

} // namespace emu
