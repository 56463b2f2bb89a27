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
// While NORM or SING waits on CH1 for an edge the plain signal does not give, the rare glitch
// that has fallen due goes by the trigger: it triggers on it when the glitch crosses the level
// the slope's way (see glitchCrossesLevel), and the picture then holds the glitch; otherwise
// the glitch goes by unseen.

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

// The glitch on CH1 that has fallen due, offered to the trigger only while CH1 sees glitches.
struct DueGlitch
{
    enum class Fate {
        Pending, // the trigger did not meet it: no acquisition, or not one waiting on CH1
        Caught,  // the new picture was triggered on it and holds it
        Missed,  // it went by without crossing the level
    };
    int number = 0; // which glitch, for its direction and place (glitchspike.h)
    Fate fate = Fate::Pending;
};

class Acquisition
{
public:
    explicit Acquisition(unsigned noiseSeed);

    // The screen at `nowSeconds` on the instrument's clock; `glitch`, when given, is the due
    // one, and is told what became of it.
    const Screen &screen(const InstrumentSettings &settings, double nowSeconds,
                         DueGlitch *glitch = nullptr);
    // A setting changed: the next screen is captured anew.
    void invalidate() { m_stale = true; }
    // Arms a single acquisition again.
    void rearm();

private:
    void acquire(const InstrumentSettings &settings, double nowSeconds, DueGlitch *glitch);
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
