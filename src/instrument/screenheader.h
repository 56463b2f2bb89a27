// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The values of the instrument's screen header that the live view shows. Every member is
// the header's text as it stands, or empty when the header lacks it.
struct ScreenHeader
{
    QString scale;           // TIMEBASE / SCALE
    QString rate;            // SAMPLE / SAMPLERATE
    QString ch1Disp;         // CHANNEL[0] / DISPLAY
    QString ch2Disp;         // CHANNEL[1] / DISPLAY
    QString ch1Scale;        // CHANNEL[0] / SCALE
    QString ch2Scale;        // CHANNEL[1] / SCALE
    QString ch1Coupling;     // CHANNEL[0] / COUPLING
    QString ch2Coupling;     // CHANNEL[1] / COUPLING
    QString runStatus;       // RUNSTATUS
    QString triggerChannel;  // Trig / Items / Channel
    QString triggerCoupling; // Trig / Items / Coupling
    QString triggerEdge;     // Trig / Items / Edge
    QString triggerLevel;    // Trig / Items / Level
};

// Reads the answer to ":DATa:WAVe:SCReen:HEAD?" (four prefix bytes, then a JSON object).
ScreenHeader readScreenHeader(const QByteArray &answer);

// Reads the answer to ":HORIzontal:OFFset?"; anything but a plain number reads as 0.
float readHorizontalOffset(const QByteArray &answer);
// The same answer when it is a plain, finite number of divisions; empty otherwise, so that an
// unreadable answer is not taken for an offset of 0.
std::optional<float> reportedHorizontalOffset(const QByteArray &answer);
