// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

namespace emu {
class InstrumentModel;
}

namespace demo {

struct DemoOptions;

// Sets the instrument's misbehaviour switches as the command line asks.
void applyFaultScenario(const DemoOptions &options, emu::InstrumentModel &model);
// Switches every misbehaviour off again (answers already on their way keep their delay).
void endFaultScenario(emu::InstrumentModel &model);
// Sets the instrument as --setting asks, as from its front panel; false with the first
// setting it does not take, named in `rejected`.
bool applyStartSettings(const DemoOptions &options, emu::InstrumentModel &model, QString *rejected);

} // namespace demo
