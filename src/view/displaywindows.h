// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The display beyond the main window: full screen (F11 or the display menu; Esc or F11
// leaves) and a detached display window that can be resized freely and moved to another
// monitor. Each shows the display label's current picture scaled to fit keeping 4:3
// (ScaledScreenView), with the disconnected and paused marks of its own over it. The label
// and its picture stay as they are: the views only show the label's pixmap, taken after
// each refresh has set it.
//
// Full screen and the detached window (and its place and size) are kept between runs; both
// are opened again on the next start.

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QWidget;
class CursorModel;
class DisplayMenu;
class LivenessWatch;
class PausedScreenOverlay;
class RefreshFeed;
class RefreshScheduler;
class ScaledScreenView;
class StaleScreenOverlay;
class WindowGeometryKeeper;

class DisplayWindows : public QObject
{
    Q_OBJECT

public:
    // The views are child windows of the label's window.
    DisplayWindows(QLabel *label, RefreshFeed *feed, RefreshScheduler *scheduler, DisplayMenu *menu,
                   QObject *parent);

    // "Full Screen" (F11) and "Detach Display", both checkable.
    QAction *fullScreenAction() const { return m_fullScreenAction; }
    QAction *detachAction() const { return m_detachAction; }
    // Space on each view toggles the pause.
    void setPauseAction(QAction *pause) { m_pauseAction = pause; }

    ScaledScreenView *fullScreenView() const { return m_fullScreen; }
    ScaledScreenView *detachedView() const { return m_detached; }

    // Opens full screen and the detached window again when they were open at the last close.
    void restoreKept();
    // The views draw the cursors of this model too, where the label shows them.
    void setCursorModel(CursorModel *cursors) { m_cursors = cursors; }
    // Something else the label has drawn over it (the math channel): `make` lays it over a
    // view's picture widget when the view is made.
    void addOverlay(std::function<void(QWidget *picture)> make)
    {
        m_overlayMakers.push_back(std::move(make));
    }
    // The views carry the label's mark of a picture that is not live, with its reason.
    void followLiveness(const LivenessWatch *liveness);
    // Whether full screen or the detached display is on the screen.
    bool anyViewShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Marks
    {
        StaleScreenOverlay *stale;
        PausedScreenOverlay *paused;
    };
    ScaledScreenView *makeView(const QString &objectName, const QString &title);
    void setFullScreen(bool on);
    void setDetached(bool on);
    void followLabel();
    void showStale(bool stale, const QString &title, const QString &note);
    void showPaused(bool paused);
    void keepState() const;

    QLabel *m_label;
    RefreshScheduler *m_scheduler;
    DisplayMenu *m_menu;
    QAction *m_fullScreenAction;
    QAction *m_detachAction;
    QAction *m_pauseAction = nullptr;
    std::vector<std::function<void(QWidget *picture)>> m_overlayMakers;
    ScaledScreenView *m_fullScreen = nullptr;
    ScaledScreenView *m_detached = nullptr;
    WindowGeometryKeeper *m_detachedGeometry = nullptr;
    CursorModel *m_cursors = nullptr;
    bool m_stale = false;
    QString m_staleTitle;
    QString m_staleNote;
};
