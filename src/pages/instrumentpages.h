// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class PageFollower;
class QWidget;

// Which field of the window's pages follows which value of the screen header, and which
// fields the instrument does not report and so keep the user's values: the binding of the
// form's widgets to the page follower, page by page. form: the window the form was set up
// on; its fields are found by their object names.
void bindInstrumentPages(PageFollower &pages, const QWidget &form);
