// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The instrument's setting commands: each one's keyword path, how it takes its argument and
// how its query form answers with the current value.

#include "instrumentsettings.h"
#include "scpimessage.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

namespace emu {

struct SettingCommand
{
    QByteArray path; // keyword spellings joined by colons, e.g. "CH1:SCALe"
    // Takes the argument; false (and no change) when the argument is not valid.
    std::function<bool(InstrumentSettings &, QByteArrayView)> apply;
    // The current value as the query form answers it.
    std::function<QByteArray(const InstrumentSettings &)> text;
    bool rearmsTrigger = false; // setting it starts a new single acquisition
};

const std::vector<SettingCommand> &settingCommands();
// The command whose path the keywords match; nullptr for none.
const SettingCommand *findSettingCommand(const QList<QByteArray> &keywords);

} // namespace emu
