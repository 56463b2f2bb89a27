// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/settingtable.h"

class PageFollower;
class QWidget;

// Binds every row of the settings table to its field on the window's form (found by the
// object name the row gives), and each page to its APPLY button. form: the window the form
// was set up on.
void bindInstrumentPages(PageFollower &pages, const QWidget &form);

// The APPLY button of a page, by its object name on the form.
const char *applyButtonName(SettingTable::Page page);
