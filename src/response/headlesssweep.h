// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// `larkvane --headless --sweep START:STOP:PER_DECADE[:AMPLITUDE] --sweep-csv FILE`: one
// frequency-response sweep without a window. The instrument is refreshed as fast as it answers,
// its screen header's time base and scales go into a settings model of its own, the sweep runs
// as in the window, its progress goes to stderr, and its points to FILE (whole, or not at all).
// SIGINT and SIGTERM cancel it; what it changed is put back in every case.

#include "response/sweepplan.h"

#include <QString>

namespace HeadlessSweep {

// The exit status: 0 when the sweep completed and FILE was written, 1 when it did not (the
// reason on stderr), 255 when no instrument can be opened.
int run(const SweepPlan::Settings &settings, const QString &csvPath);

} // namespace HeadlessSweep
