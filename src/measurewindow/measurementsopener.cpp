// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurewindow/measurementsopener.h"

#include "access/accessiblenames.h"
#include "measurelog/measurementlogcontroller.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"
#include "view/windowplacement.h"

#include <QAbstractButton>
#include <QAction>

MeasurementsOpener::MeasurementsOpener(const Parts &parts, QAction *action, QAbstractButton *button,
                                       MeasurementsWindow::MathSource mathSource,
                                       MeasurementsWindow::MathTraceSource mathTraceSource)
    : QObject(parts.mainWindow), m_parts(parts), m_mathSource(std::move(mathSource)),
      m_mathTraceSource(std::move(mathTraceSource))
{
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    m_parts.mainWindow->addAction(action); // the shortcut works anywhere in the window
    connect(action, &QAction::triggered, this, &MeasurementsOpener::open);
    connect(button, &QAbstractButton::clicked, this, &MeasurementsOpener::open);
}

void MeasurementsOpener::open()
{
    if (!m_window) {
        m_window = new MeasurementsWindow(m_parts.feed, m_parts.cursors, m_parts.mainWindow);
        auto *kept = new WindowGeometryKeeper(m_window, Settings::measurementsWindowGroup());
        if (!kept->restored())
            WindowPlacement::placeBeside(m_window, m_parts.mainWindow, m_parts.display);
        m_window->followLiveness(m_parts.liveness);
        AccessibleNames::nameControls(m_window);
        m_window->setMathSource(m_mathSource);
        m_window->setMathTraceSource(m_mathTraceSource);
        new MeasurementLogController(m_window->recordButton(), m_parts.statusBar, m_parts.liveFeed,
                                     m_window);
    }
    m_window->open();
}
