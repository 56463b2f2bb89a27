#pragma once

namespace emu {
class InstrumentModel;
}

namespace demo {

struct DemoOptions;

// Sets the instrument's misbehaviour switches as the command line asks.
void applyFaultScenario(const DemoOptions &options, emu::InstrumentModel &model);

} // namespace demo
