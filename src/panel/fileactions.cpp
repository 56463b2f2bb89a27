// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/fileactions.h"

#include "files/savednotice.h"
#include "files/screenexport.h"
#include "instrument/cyclesnapshot.h"
#include "refresh/refreshfeed.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QStatusBar>

namespace {
// How long the status bar says where a saved file went before the banner is back.
constexpr int kSavedNoticeMs = 5000;
} // namespace

FileActions::FileActions(QWidget *window, const Controls &controls, RefreshFeed *feed,
                         ExtraColumns extraColumns)
    : QObject(window), m_controls(controls), m_feed(feed), m_extraColumns(std::move(extraColumns)),
      m_export(new ScreenExport(window))
{
    connect(m_export, &ScreenExport::saved, this, [this](const QString &path) {
        m_controls.statusBar->showMessage(savedNotice(path), kSavedNoticeMs);
    });

    m_controls.saveImage->setShortcut(QKeySequence::Save);
    m_controls.exportWaveforms->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_controls.display->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Actions of a widget that is always shown: their shortcuts work anywhere in the window.
    m_controls.display->addActions(
        {m_controls.copyImage, m_controls.saveImage, m_controls.exportWaveforms});

    // Nothing to export before the first good refresh.
    m_controls.exportButton->setEnabled(false);
    m_controls.exportWaveforms->setEnabled(false);
    connect(m_feed, &RefreshFeed::refreshed, this, [this] {
        m_controls.exportButton->setEnabled(true);
        m_controls.exportWaveforms->setEnabled(true);
    });

    connect(m_controls.copyImage, &QAction::triggered, this, &FileActions::copyScreenImage);
    connect(m_controls.saveImage, &QAction::triggered, this, &FileActions::saveScreenImage);
    connect(m_controls.saveImageButton, &QAbstractButton::clicked, this,
            &FileActions::saveScreenImage);
    connect(m_controls.exportWaveforms, &QAction::triggered, this, &FileActions::exportWaveforms);
    connect(m_controls.exportButton, &QAbstractButton::clicked, this,
            &FileActions::exportWaveforms);
}

void FileActions::copyScreenImage()
{
    QApplication::clipboard()->setImage(m_controls.display->pixmap().toImage(),
                                        QClipboard::Clipboard);
}

void FileActions::saveScreenImage()
{
    m_export->saveImage(m_controls.display->pixmap().toImage());
}

void FileActions::exportWaveforms()
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (!last)
        return;
    // A refresh from before names its own time beside the time of saving.
    const CycleSnapshot refresh = *last;
    m_export->exportWaveforms(
        waveformCsv(refresh, refresh.identity, QDateTime::currentDateTime(),
                    m_extraColumns(refresh),
                    m_feed->showsPast() ? refresh.receivedAt : QDateTime()),
        // The other formats hold the channels alone, of the refresh taken now.
        [refresh](WaveformFormat format, const QString &path) {
            return ScreenExport::WaveformFiles{{path}, [refresh, format](int, QString *why) {
                                                   return WaveformFormats::refreshFile(
                                                       format, refresh, why);
                                               }};
        });
}
