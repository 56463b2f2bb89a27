// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QImage>

// The application icon: a rounded instrument face with an amber rim, a dark screen showing
// a bright trace, and three knobs. 512 x 512, RGBA with a transparent surround.
QImage drawAppIcon();
