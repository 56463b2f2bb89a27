// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/windowplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace WindowPlacement {

namespace {

// A corner that keeps a rectangle of `size` inside `available` as far as it can (its top-left
// wins where the rectangle is larger than the area).
QPoint inside(QPoint corner, const QSize &size, const QRect &available)
{
    corner.setX(
        std::max(available.left(),
                 std::min(corner.x(), available.left() + available.width() - size.width())));
    corner.setY(
        std::max(available.top(),
                 std::min(corner.y(), available.top() + available.height() - size.height())));
    return corner;
}

qint64 areaOf(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

std::optional<QPoint> beside(const QRect &main, const QSize &size, const QRect &available)
{
    const std::array<QPoint, 4> candidates = {
        QPoint(main.right() + 1, main.top()),
        QPoint(main.left() - size.width(), main.top()),
        QPoint(main.left(), main.bottom() + 1),
        QPoint(main.left(), main.top() - size.height()),
    };
    for (int side = 0; side < int(candidates.size()); ++side) {
        // Along the side it may slide to stay on the screen, never across the main window.
        QPoint corner = candidates[side];
        if (side < 2)
            corner.setY(inside(corner, size, available).y());
        else
            corner.setX(inside(corner, size, available).x());
        const QRect frame(corner, size);
        if (available.contains(frame) && !frame.intersects(main))
            return corner;
    }
    return std::nullopt;
}

QPoint leastOver(const QRect &avoid, const QSize &size, const QRect &available)
{
    const std::array<QPoint, 8> candidates = {
        available.topLeft(),
        QPoint(available.right() + 1 - size.width(), available.top()),
        QPoint(available.left(), available.bottom() + 1 - size.height()),
        QPoint(available.right() + 1 - size.width(), available.bottom() + 1 - size.height()),
        QPoint(avoid.right() + 1, avoid.top()),
        QPoint(avoid.left() - size.width(), avoid.top()),
        QPoint(avoid.left(), avoid.bottom() + 1),
        QPoint(avoid.left(), avoid.top() - size.height()),
    };
    QPoint best = inside(candidates.front(), size, available);
    qint64 leastCovered = areaOf(QRect(best, size).intersected(avoid));
    for (const QPoint &candidate : candidates) {
        const QPoint corner = inside(candidate, size, available);
        const qint64 covered = areaOf(QRect(corner, size).intersected(avoid));
        if (covered < leastCovered) {
            leastCovered = covered;
            best = corner;
        }
    }
    return best;
}

void placeBeside(QWidget *window, const QWidget *mainWindow, const QWidget *display)
{
    const QScreen *screen = mainWindow->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The new window's frame is taken to be as thick as the main window's.
    const QSize frameExtra = mainWindow->frameGeometry().size() - mainWindow->size();
    const QSize size = window->size() + frameExtra;
    const QRect main = mainWindow->frameGeometry();
    if (const std::optional<QPoint> corner = beside(main, size, available)) {
        window->move(*corner);
        return;
    }
    const QRect shown(display->mapToGlobal(QPoint(0, 0)), display->size());
    window->move(leastOver(shown, size, available));
}

} // namespace WindowPlacement
