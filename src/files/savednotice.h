// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

// The status bar's word after a save: "Saved " and where the file went. A path longer than
// `maxPathLength` characters keeps its file name whole and loses the middle of its folder to
// "..." ("Saved /home/ann/.../Pictures/larkvane-20261217-143005.png"); a file name that alone
// is too long loses its own middle.
QString savedNotice(const QString &path, int maxPathLength = 60);
