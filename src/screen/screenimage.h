// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QRect>

class QPainter;

// Draws the screen image: a fresh copy of the background picture with the seven annotation
// texts and the trace of each channel whose DISPLAY is exactly "ON". data1 and data2 are
// whole waveform answers (prefix included) of Instrument::kWaveformAnswerSize bytes.
QPixmap drawScreenImage(const ScreenHeader &header, float hoffset, const QByteArray &data1,
                        const QByteArray &data2);

// The same drawing on a painter already holding the background: the texts and traces only.
// Returns rectangles (one per text and trace) holding every pixel it may have changed.
QList<QRect> paintScreenImage(QPainter &painter, const ScreenHeader &header, float hoffset,
                              const QByteArray &data1, const QByteArray &data2);
