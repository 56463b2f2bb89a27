// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

// A number as a command argument: general format, six significant digits, '.' as the
// decimal separator whatever the user's locale ("1e+06", "12345.7", "0.0001", "-2.5").
QString numberArgument(double value);
