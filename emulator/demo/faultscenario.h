// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

namespace emu {
class InstrumentModel;
}

namespace demo {

struct DemoOptions;

// Sets the instrument's misbehaviour switches as the command line asks.
void applyFaultScenario(const DemoOptions &options, emu::InstrumentModel &model);

} // namespace demo
