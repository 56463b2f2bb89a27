// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The screen header: a compact JSON object describing what the screen shows, the text that
// follows the length prefix in the answer to ":DATa:WAVe:SCReen:HEAD?".

#include "acquisition.h"
#include "instrumentsettings.h"

#include <QByteArray>

namespace emu {

QByteArray screenHeaderJson(const InstrumentSettings &settings, RunStatus status);

} // namespace emu
