// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QColor>

// The colours of what is drawn over the display, in one place so that no two overlays meet in
// the same colour: the channels' as the screen image draws their traces (screen/screenimage),
// the math trace's, and the cursors' own, apart from both traces, the math trace and the white
// and magenta of reference traces.
namespace DisplayColours {

// CH1 yellow and CH2 cyan: Qt::yellow and Qt::cyan, as the picture's pens.
inline const QColor kChannel1{255, 255, 0};
inline const QColor kChannel2{0, 255, 255};
// The channel (1 or 2) in its trace's colour.
inline QColor channel(int channel)
{
    return channel == 2 ? kChannel2 : kChannel1;
}

inline const QColor kMath{255, 80, 255};
// Orange: every cursor line and tag, time and level alike.
inline const QColor kCursor{255, 152, 0};

} // namespace DisplayColours
