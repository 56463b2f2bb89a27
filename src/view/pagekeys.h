// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class QToolBox;
class QWidget;

// Alt+1 ... Alt+9 open the tool box's pages, in their order, anywhere in window, and give the
// keyboard to the page's first control (Tab walks on from there).
void addPageKeys(QToolBox *pages, QWidget *window);
