// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The instrument served without a window or display (over ssh, as a service): opens it,
// prints its identity on stdout, serves it on the SCPI socket, opens it again after an
// unplug and a replug, and runs no refresh, so clients have the link to themselves.
// Needs a QCoreApplication (no QApplication, no platform plugin).

#include "remote/scpioptions.h"

namespace HeadlessService {

// Runs until SIGINT or SIGTERM (status 0); ExitStatus::kNoInstrument with a stderr line when no
// instrument can be opened, ExitStatus::kCannotListen when the server cannot listen.
int run(const ScpiOptions &options);

} // namespace HeadlessService
