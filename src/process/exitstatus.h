// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// How the program ends, as its manual page lists it: 0 when its window is closed (or the
// headless mode is ended by SIGTERM or SIGINT).
namespace ExitStatus {

// The headless mode's SCPI server cannot listen, or the signals cannot be caught.
inline constexpr int kCannotListen = 1;
// An unknown option, or a wrong value of one.
inline constexpr int kUsageError = 2;
// --headless --sweep: the sweep could not complete (the reason on stderr).
inline constexpr int kSweepIncomplete = 1;
// The recording given to --open cannot be opened (no such file, not a recording, unreadable).
inline constexpr int kCannotOpenRecording = 3;
// No instrument can be opened (none attached, or no right to open it).
inline constexpr int kNoInstrument = 255;

} // namespace ExitStatus
