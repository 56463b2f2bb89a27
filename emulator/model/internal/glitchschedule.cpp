// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "glitchschedule.h"

#include <algorithm>

namespace emu {

void GlitchSchedule::setPeriod(qint64 periodMs, qint64 nowMs)
{
    m_periodMs = std::max<qint64>(periodMs, 0);
    m_spent = 0;
    if (isOn())
        m_dueMs = nextMultipleAfter(nowMs);
}

bool GlitchSchedule::take(qint64 capturedMs, qint64 nowMs)
{
    if (!isOn() || capturedMs < m_dueMs)
        return false;
    spend(nowMs);
    return true;
}

void GlitchSchedule::spend(qint64 nowMs)
{
    if (!isOn())
        return;
    ++m_spent;
    m_dueMs = nextMultipleAfter(nowMs);
}

} // namespace emu
