// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// When the rare glitch on CH1 falls due: at whole multiples of its period on the instrument's
// clock (milliseconds since the model was created). A glitch goes to one waveform answer, the
// first drawn from a picture captured at or after its due time, unless the trigger meets it
// first (it is then caught into a picture, or goes by unseen); the next one falls due at the
// next whole multiple after that, so every period [k * period, (k + 1) * period) holds at most
// one, and one that nothing took before then is simply not seen.

#include <QtGlobal>

namespace emu {

class GlitchSchedule
{
public:
    // A glitch every `periodMs`, the first at the next whole multiple after `nowMs`; 0 or less
    // switches them off. Counting starts again, so the first glitch after this is number 0.
    void setPeriod(qint64 periodMs, qint64 nowMs);
    bool isOn() const { return m_periodMs > 0; }

    bool isDue(qint64 nowMs) const { return isOn() && nowMs >= m_dueMs; }
    // True when an answer at `nowMs` from a picture captured at `capturedMs` carries the glitch;
    // that glitch is then spent.
    bool take(qint64 capturedMs, qint64 nowMs);
    // The due glitch is over at `nowMs` without an answer taking it: the trigger caught it into
    // a picture, or it went by while the trigger waited.
    void spend(qint64 nowMs);
    // How many glitches have been spent since the period was set: the number of the next one.
    int spent() const { return m_spent; }

private:
    qint64 nextMultipleAfter(qint64 ms) const { return (ms / m_periodMs + 1) * m_periodMs; }

    qint64 m_periodMs = 0;
    qint64 m_dueMs = 0;
    int m_spent = 0;
};

} // namespace emu
