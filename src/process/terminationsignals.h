// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <functional>

class QObject;

// SIGTERM and SIGINT (a desktop session ending, a service manager, Ctrl+C in a terminal) handed
// to the event loop: the signal writes one byte into a pipe, and the loop of context's thread
// reads it and runs then (the window closes as its close button does; the headless mode
// quits). On Wayland this is also how a script ends the program, since no outside tool can
// reach the window. Once per process; false when the signals cannot be caught (the program
// then ends on them as any program does).
namespace TerminationSignals {

bool handle(QObject *context, std::function<void()> then);

} // namespace TerminationSignals
