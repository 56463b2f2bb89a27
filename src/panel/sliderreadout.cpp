// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/sliderreadout.h"

#include <QLCDNumber>
#include <QSlider>

SliderReadout::SliderReadout(QSlider *slider, QLCDNumber *readout, double stepsPerUnit)
    : m_slider(slider), m_readout(readout), m_stepsPerUnit(stepsPerUnit)
{}

void SliderReadout::show() const
{
    m_readout->display(m_slider->value() / m_stepsPerUnit);
}

void SliderReadout::zero() const
{
    m_slider->setValue(0);
}
