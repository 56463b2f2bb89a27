// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace Analysis {

// The XY picture's graticule: a square of 8 x 8 divisions, CH1 across, CH2 up, each axis at
// its own channel's volts per division, 0 V at the centre.
inline constexpr int kXyDivisions = 8;

// Where the pair (x volts, y volts) lies in a square of `side` pixels whose top left is at
// (0, 0): up is towards smaller y. Points beyond the graticule lie beyond the square.
QPointF xyPoint(double xVolts, double yVolts, double xPerDivision, double yPerDivision,
                double side);

// Every sample pair of two traces (the shorter's length), mapped as above.
std::vector<QPointF> xyPoints(const std::vector<double> &x, const std::vector<double> &y,
                              double xPerDivision, double yPerDivision, double side);

} // namespace Analysis
