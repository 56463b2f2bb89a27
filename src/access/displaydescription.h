// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/screenheader.h"

#include <QString>

#include <optional>

// What the display shows, in words for a screen reader: whether the picture is live, held
// still by the pause, stale (with the reason the mark over it names) or one from before (the
// history mark's words), then the time base and
// each channel's display, scale and coupling as the picture's header reports them.
// "Live. Time base 500us per division. CH1: 1.00V per division, DC coupling. CH2: off."
struct DisplayState
{
    // The values of the picture shown; none before the first picture.
    std::optional<ScreenHeader> header;
    bool paused = false;
    // Why the picture is not live (the stale mark's words); empty while it is live.
    QString staleReason;
    // A refresh from before is shown: the history mark's words; empty while it is not.
    QString history;
};

QString displayDescription(const DisplayState &state);
