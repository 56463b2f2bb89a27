// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class QLCDNumber;
class QSlider;

// A slider of the pages with its read-out and its "0" button: the read-out shows the slider's
// value in the unit the instrument takes (volts, divisions), the button centres the slider.
class SliderReadout
{
public:
    SliderReadout() = default;
    // stepsPerUnit: the slider's steps per unit (its row of the settings table).
    SliderReadout(QSlider *slider, QLCDNumber *readout, double stepsPerUnit);

    void show() const;
    void zero() const;

private:
    QSlider *m_slider = nullptr;
    QLCDNumber *m_readout = nullptr;
    double m_stepsPerUnit = 1.0;
};
