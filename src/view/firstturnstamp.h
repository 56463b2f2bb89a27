// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// When the event loop first turns: with LARKVANE_FIRST_TURN_STAMP naming a file, the first
// turn of the event loop writes into it the wall-clock time, in nanoseconds since the epoch
// (as `date +%s%N` prints it), then the process's CPU time so far in nanoseconds: a script
// that noted the time before it started the program has the start-up up to the first turn,
// and the CPU it took (the steadier figure on a busy machine). For the start-up figures;
// without the variable nothing runs.
namespace FirstTurnStamp {

inline constexpr const char *kVariable = "LARKVANE_FIRST_TURN_STAMP";

// Called before the event loop runs.
void writeIfAsked();

} // namespace FirstTurnStamp
