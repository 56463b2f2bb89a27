// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class QWidget;

// SIGTERM and SIGINT (a desktop session ending, a service manager, Ctrl+C in a terminal) close
// the window as its close button does: what is kept is written, the instrument is released and
// the program ends with status 0. On Wayland this is also how a script ends the program, since
// no outside tool can reach the window. Returns false when the signals cannot be caught (the
// program then ends on them as any program does).
bool closeOnTerminationSignals(QWidget *window);
