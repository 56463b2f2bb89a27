// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class QWidget;

// Names every control under root (root too) that takes the keyboard and has no accessible
// name yet, as a screen reader announces it. A button (a check box too) by its own text, or,
// when that is one sign ("0"), by the part of its tooltip before " - "; any other control by
// the label whose buddy it is, else the label before it in its row of a grid, else that part
// of its tooltip. The tooltip itself stays its description, as Qt reads it.
// A name given before is kept. Returns how many controls it named.
namespace AccessibleNames {

int nameControls(QWidget *root);

} // namespace AccessibleNames
