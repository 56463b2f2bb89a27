// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QImage>

// The instrument's screen without any readings: slate-blue frame, black graticule field of
// 12 x 8 divisions of 75 pixels, and the eight dark boxes that the live view writes its
// annotation texts into. 960 x 720, 24-bit RGB, no text.
QImage drawBackgroundPicture();
