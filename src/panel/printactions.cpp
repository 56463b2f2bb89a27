// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/printactions.h"

#include "files/waveformcsv.h"
#include "instrument/cyclesnapshot.h"
#include "printing/screenprinter.h"
#include "refresh/refreshfeed.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QLabel>

PrintActions::PrintActions(QWidget *window, QLabel *display, RefreshFeed *feed,
                           QAction *printAction, QAbstractButton *printButton)
    : QObject(window), m_printer(new ScreenPrinter(window, [display, feed] {
          const std::optional<CycleSnapshot> &last = feed->last();
          return ScreenPrinter::Page{display->pixmap().toImage(),
                                     last ? waveformCaption(*last, last->identity,
                                                            feed->showsPast()
                                                                ? last->receivedAt
                                                                : QDateTime::currentDateTime())
                                          : QString()};
      }))
{
    printAction->setShortcut(QKeySequence::Print);
    printAction->setToolTip(printButton->toolTip());
    window->addAction(printAction); // the shortcut works anywhere in the window
    printButton->setEnabled(false);
    printAction->setEnabled(false);
    connect(feed, &RefreshFeed::refreshed, this, [printAction, printButton] {
        printButton->setEnabled(true);
        printAction->setEnabled(true);
    });
    connect(printAction, &QAction::triggered, m_printer, &ScreenPrinter::openPreview);
    connect(printButton, &QAbstractButton::clicked, m_printer, &ScreenPrinter::openPreview);
}
