// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

namespace demo {

// Makes sure this launcher runs with umockdev's preload library, which it needs to send the
// uevents of an unplug to larkvane's libusb: when the library is not loaded, runs the
// launcher again under umockdev-wrapper with the same arguments. Returns true when the
// library is loaded; false, with the reason, when it cannot be.
bool ensurePreload(int argc, char **argv, QString *error);

} // namespace demo
