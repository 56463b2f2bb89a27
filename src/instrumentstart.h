// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "link/instrumentlink.h"

#include <memory>

// The instrument opened for the window, before the window is built. Without one (none
// attached, or no right to open it) the "No Scope" box says so and nothing is returned once it
// is closed: main() then ends with ExitStatus::kNoInstrument, and no window is ever built.
namespace InstrumentStart {

std::unique_ptr<InstrumentLink> openOrSayNoScope();

} // namespace InstrumentStart
