// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "files/waveformcsv.h"

#include <QObject>

#include <functional>
#include <vector>

struct CycleSnapshot;
class QAbstractButton;
class QAction;
class QLabel;
class QStatusBar;
class RefreshFeed;
class ScreenExport;

// Saving the screen and the traces: two buttons on the MISC page, the screen display's context
// menu (copy, save, export) and two shortcuts (Ctrl+S, Ctrl+E). The image saved is the very
// one "ScreenShot" copies, the display's picture at its own size; the export is the traces of
// the last good refresh (CSV, a sigrok session or a WAV file), and waits for one. Where a saved
// file went shows in the status bar for a few seconds.
class FileActions : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QLabel *display;
        QAction *copyImage;
        QAction *saveImage;
        QAction *exportWaveforms;
        QAbstractButton *saveImageButton;
        QAbstractButton *exportButton;
        QStatusBar *statusBar;
    };
    // Columns added after the channels' in an export (the math channel's, while it is on).
    using ExtraColumns = std::function<std::vector<ExtraCsvColumn>(const CycleSnapshot &)>;

    // window: the parent of the dialogs; feed: the refreshes, the last good one exported.
    FileActions(QWidget *window, const Controls &controls, RefreshFeed *feed,
                ExtraColumns extraColumns);

    // The display's picture at its own size onto the clipboard ("ScreenShot", the display's
    // "Copy Screen Image").
    void copyScreenImage();
    void saveScreenImage();
    void exportWaveforms();

private:
    Controls m_controls;
    RefreshFeed *m_feed;
    ExtraColumns m_extraColumns;
    ScreenExport *m_export;
};
