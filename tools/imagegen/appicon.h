// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QImage>

// The application icon: a rounded instrument face with an amber rim, a dark screen showing
// a bright trace, and three knobs. `size` x `size` (512 for the program's own icon), RGBA
// with a transparent surround; small sizes leave out the fine detail and keep strokes
// visible.
QImage drawAppIcon(int size = 512);

// The sizes of the desktop's icon theme (hicolor) that the installation provides.
inline constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
