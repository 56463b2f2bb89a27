// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QColor>
#include <QImage>

// The screen image made for paper: the dark screen and its frame become white, the graticule
// and the grey marks a mid grey, white texts black, and each bright colour of the traces and
// texts a darker colour of the same family that reads on white (CH1's yellow a dark amber, CH2's
// cyan a blue, green a dark green, red a darker red). Anti-aliased edges keep their share of
// colour. A pure transform of pixels: the same image in, the same image out.
namespace InkSaving {

// What one pixel of the screen image becomes on paper.
QRgb paperPixel(QRgb screen);

// The whole image, pixel by pixel (the result is RGB32).
QImage paperImage(const QImage &screen);

} // namespace InkSaving
