// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/screenheader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the last refresh that passed the size check drew: the header values, the horizontal
// offset and both whole waveform answers (four prefix bytes, then 600 samples), with the raw
// answers they were read from. Kept beside
// the picture so that an export describes exactly the picture on screen.
struct CycleSnapshot
{
    ScreenHeader header;
    float hoffset = 0.0f;
    QByteArray data1;
    QByteArray data2;
    // The "*IDN?" answer of the instrument that sent these answers: after a replug with
    // another unit, a picture of the old one still names the old one.
    QString identity;
    // When the refresh ended, on the local clock.
    QDateTime receivedAt;
    // False when the offset answer was not a plain number (hoffset then holds 0): the pages
    // leave their offset as it is rather than take that 0 for the instrument's.
    bool hoffsetReported = true;
    // The screen header's and the offset's answers exactly as received: what a recording keeps
    // and what the snapshot is read from again (the waveform answers are data1 and data2).
    QByteArray headerAnswer;
    QByteArray offsetAnswer;
};
