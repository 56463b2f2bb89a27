// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/commandtext.h"

QString numberArgument(double value)
{
    // QString::number is locale-independent by design; QLocale would follow the user's locale.
    return QString::number(value, 'g', 6);
}
