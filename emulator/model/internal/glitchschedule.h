// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// When the rare glitch on CH1 falls due: at whole multiples of its period on the instrument's
// clock (milliseconds since the model was created). A glitch goes to one waveform answer, the
// first drawn from a picture captured at or after its due time; the next one falls due at the
// next whole multiple after that answer, so every period [k * period, (k + 1) * period) holds
// at most one, and one that no answer took before then is simply not seen.

#include <QtGlobal>

namespace emu {

class GlitchSchedule
{
public:
    // A glitch every `periodMs`, the first at the next whole multiple after `nowMs`; 0 or less
    // switches them off. Counting starts again, so the first glitch after this is number 0.
    void setPeriod(qint64 periodMs, qint64 nowMs);
    bool isOn() const { return m_periodMs > 0; }

    // True when an answer at `nowMs` from a picture captured at `capturedMs` carries the glitch;
    // that glitch is then spent.
    bool take(qint64 capturedMs, qint64 nowMs);
    // How many glitches answers have carried since the period was set.
    int taken() const { return m_taken; }

private:
    qint64 nextMultipleAfter(qint64 ms) const { return (ms / m_periodMs + 1) * m_periodMs; }

    qint64 m_periodMs = 0;
    qint64 m_dueMs = 0;
    int m_taken = 0;
};

} // namespace emu
