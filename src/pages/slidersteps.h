// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Slider steps per unit of the value the pages' sliders set: what APPLY sends and what the
// pages read back from the instrument use the same scale.
namespace SliderSteps {
inline constexpr double kChannelOffsetSteps = 10.0;
inline constexpr double kHorizontalOffsetSteps = 10.0;
inline constexpr double kTriggerLevelSteps = 1000.0; // millivolts per volt
} // namespace SliderSteps
