// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Where a tool window opens the first time (no place kept from an earlier run): beside the
// main window, not over the display, where the screen has room for it; otherwise where it
// covers the least of the display. Rectangles are frames (title bar and borders included), in
// screen coordinates.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace WindowPlacement {

// The frame's top-left corner for a window of frame size `size` right of `main`, else left of
// it, else below it, else above it, each kept wholly inside `available`; none when no side
// has room.
std::optional<QPoint> beside(const QRect &main, const QSize &size, const QRect &available);

// The top-left corner inside `available` (as far as the size allows) that covers the least
// of `avoid`.
QPoint leastOver(const QRect &avoid, const QSize &size, const QRect &available);

// Moves `window`, not shown yet, beside `mainWindow`, or where it covers the least of
// `display`.
void placeBeside(QWidget *window, const QWidget *mainWindow, const QWidget *display);

} // namespace WindowPlacement
