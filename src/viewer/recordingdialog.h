// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// "Open Recording..." (Ctrl+O) in the main window: a file dialog for Larkvane recordings
// (*.lvrec), then the recording in a window of its own beside the live one. A file that cannot
// be opened is said in a warning naming it; the live window goes on as before.

#include <QString>

class QAction;
class QWidget;
class RecordingWindow;

namespace RecordingDialog {

// Gives `action` its shortcut (Ctrl+O, anywhere in `window`) and opens the dialog on it.
void wire(QAction *action, QWidget *window);
// The file dialog, window-modal without a nested event loop; then open().
void ask(QWidget *window);
// The recording at `path` in a window of its own, shown, and deleted once closed; null with a
// warning over `window` when it cannot be opened.
RecordingWindow *open(const QString &path, QWidget *window);

} // namespace RecordingDialog
