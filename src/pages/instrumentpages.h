// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <optional>

class PageFollower;
class SettingsReadBack;
class QWidget;

// Which field of the window's pages follows which value of the screen header, and which
// fields are read back by a query of their own: the binding of the form's widgets to the page
// follower and the read-back, page by page. form: the window the form was set up on; its
// fields are found by their object names.
void bindInstrumentPages(PageFollower &pages, SettingsReadBack &readBack, const QWidget &form);

// A channel's (1 or 2) vertical offset in divisions as the instrument has it: its page's
// slider while that shows what the instrument reported or was last sent; empty otherwise.
std::optional<double> instrumentChannelOffset(const PageFollower &pages, const QWidget &form,
                                              int channel);
