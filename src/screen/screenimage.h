// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"

#include <QByteArray>
#include <QPixmap>

// Draws the screen image: a fresh copy of the background picture with the seven annotation
// texts and the trace of each channel whose DISPLAY is exactly "ON". data1 and data2 are
// whole waveform answers (prefix included) of kWaveformAnswerSize bytes.
QPixmap drawScreenImage(const ScreenHeader &header, float hoffset, const QByteArray &data1,
                        const QByteArray &data2);
