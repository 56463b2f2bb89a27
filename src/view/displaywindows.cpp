// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/displaywindows.h"

#include "instrument/instrumentfacts.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "screen/cursoroverlay.h"
#include "screen/pausedscreenoverlay.h"
#include "screen/scaledscreenview.h"
#include "screen/stalescreenoverlay.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"
#include "view/displaymenu.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {
namespace Kept = Settings::Keys::Display;
} // namespace

DisplayWindows::DisplayWindows(QLabel *label, RefreshFeed *feed, RefreshScheduler *scheduler,
                               DisplayMenu *menu, QObject *parent)
    : QObject(parent), m_label(label), m_scheduler(scheduler), m_menu(menu)
{
    QWidget *window = label->window();
    m_fullScreenAction = new QAction(tr("Full Screen"), this);
    m_fullScreenAction->setObjectName(QStringLiteral("actionFullScreen"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    // In the main window and, once open, in the full-screen view.
    window->addAction(m_fullScreenAction);
    connect(m_fullScreenAction, &QAction::toggled, this, &DisplayWindows::setFullScreen);

    m_detachAction = new QAction(tr("Detach Display"), this);
    m_detachAction->setObjectName(QStringLiteral("actionDetachDisplay"));
    m_detachAction->setCheckable(true);
    connect(m_detachAction, &QAction::toggled, this, &DisplayWindows::setDetached);

    // setPixmap() comes right after the feed has handed the refresh on: take the picture once
    // the refresh has ended. A view not on the screen takes it when it shows again.
    connect(feed, &RefreshFeed::refreshed, this, [this] {
        if (anyViewShown())
            QTimer::singleShot(0, this, &DisplayWindows::followLabel);
    });
    connect(scheduler, &RefreshScheduler::pausedChanged, this, &DisplayWindows::showPaused);

    window->installEventFilter(this);
}

void DisplayWindows::restoreKept()
{
    if (Settings::value(Kept::detached()).toBool())
        m_detachAction->setChecked(true);
    if (Settings::value(Kept::fullScreen()).toBool())
        m_fullScreenAction->setChecked(true);
}

ScaledScreenView *DisplayWindows::makeView(const QString &objectName, const QString &title)
{
    // A child window of the main window: it closes with it and does not keep the program
    // running on its own.
    auto *view = new ScaledScreenView(m_label->window());
    view->setWindowFlag(Qt::Window);
    view->setObjectName(objectName);
    view->setWindowTitle(title);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setPicture(m_label->pixmap());
    auto *stale = new StaleScreenOverlay(view->pictureWidget());
    auto *paused = new PausedScreenOverlay(view->pictureWidget());
    if (m_cursors)
        new CursorOverlay(m_cursors, view->pictureWidget());
    for (const auto &make : m_overlayMakers)
        make(view->pictureWidget());
    if (!m_staleTitle.isEmpty())
        stale->setTexts(m_staleTitle, m_staleNote);
    stale->setStale(m_stale);
    paused->setPaused(m_scheduler->isPaused());
    m_menu->attach(view);
    view->addAction(m_fullScreenAction);
    if (m_pauseAction) {
        auto *space = new QShortcut(QKeySequence(Qt::Key_Space), view);
        space->setObjectName(QStringLiteral("pauseKey"));
        connect(space, &QShortcut::activated, m_pauseAction, &QAction::toggle);
    }
    view->installEventFilter(this);
    return view;
}

void DisplayWindows::setFullScreen(bool on)
{
    if (on) {
        if (!m_fullScreen) {
            //: A window's title; %1 is the main window's title ("Larkvane").
            m_fullScreen = makeView(QStringLiteral("fullScreenDisplay"),
                                    tr("%1 Full Screen").arg(m_label->window()->windowTitle()));
            auto *leave = new QShortcut(QKeySequence(Qt::Key_Escape), m_fullScreen);
            leave->setObjectName(QStringLiteral("leaveFullScreenKey"));
            connect(leave, &QShortcut::activated, m_fullScreenAction,
                    [this] { m_fullScreenAction->setChecked(false); });
        }
        m_fullScreen->setPicture(m_label->pixmap());
        // On the monitor the main window is on.
        m_fullScreen->setGeometry(m_label->window()->screen()->geometry());
        m_fullScreen->showFullScreen();
        m_fullScreen->raise();
        m_fullScreen->activateWindow();
        m_fullScreen->setFocus();
    } else if (m_fullScreen) {
        m_fullScreen->hide();
        // Once the full-screen window has gone: the keyboard goes back to the main window.
        QWidget *window = m_label->window();
        QTimer::singleShot(0, window, [window] { window->activateWindow(); });
    }
}

void DisplayWindows::setDetached(bool on)
{
    if (on) {
        if (!m_detached) {
            //: A window's title; %1 is the main window's title ("Larkvane").
            m_detached = makeView(QStringLiteral("detachedDisplay"),
                                  tr("%1 Display").arg(m_label->window()->windowTitle()));
            m_detached->resize(Instrument::kScreenWidth / 2, Instrument::kScreenHeight / 2);
            m_detachedGeometry =
                new WindowGeometryKeeper(m_detached, Settings::displayWindowGroup());
        }
        m_detached->setPicture(m_label->pixmap());
        m_detached->show();
        m_detached->raise();
    } else if (m_detached && m_detached->isVisible()) {
        m_detached->close();
    }
}

void DisplayWindows::followLabel()
{
    for (ScaledScreenView *view : {m_fullScreen, m_detached}) {
        if (view && view->isVisible())
            view->setPicture(m_label->pixmap());
    }
}

bool DisplayWindows::anyViewShown() const
{
    return (m_fullScreen && m_fullScreen->isVisible()) || (m_detached && m_detached->isVisible());
}

void DisplayWindows::followLiveness(const LivenessWatch *liveness)
{
    const auto follow = [this, liveness] {
        showStale(liveness->isStale(), liveness->title(), liveness->note());
    };
    connect(liveness, &LivenessWatch::changed, this, follow);
    follow();
}

void DisplayWindows::showStale(bool stale, const QString &title, const QString &note)
{
    m_stale = stale;
    m_staleTitle = title;
    m_staleNote = note;
    for (ScaledScreenView *view : {m_fullScreen, m_detached}) {
        if (!view)
            continue;
        auto *mark = view->pictureWidget()->findChild<StaleScreenOverlay *>();
        mark->setTexts(title, note);
        mark->setStale(stale);
    }
}

void DisplayWindows::showPaused(bool paused)
{
    for (ScaledScreenView *view : {m_fullScreen, m_detached}) {
        if (view)
            view->pictureWidget()->findChild<PausedScreenOverlay *>()->setPaused(paused);
    }
}

void DisplayWindows::keepState() const
{
    Settings::setValue(Kept::fullScreen(), m_fullScreenAction->isChecked());
    Settings::setValue(Kept::detached(), m_detachAction->isChecked());
    if (m_detached && m_detached->isVisible())
        m_detachedGeometry->save();
}

bool DisplayWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (watched == m_label->window()) {
            keepState();
            // The views go with the main window.
            if (m_fullScreen)
                m_fullScreen->hide();
            if (m_detached)
                m_detached->hide();
        } else if (watched == m_detached) {
            m_detachAction->setChecked(false);
        } else if (watched == m_fullScreen) {
            m_fullScreenAction->setChecked(false);
        }
    }
    return QObject::eventFilter(watched, event);
}
