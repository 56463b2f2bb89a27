// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// What every mark drawn over a display shares: the overlay covers the display (its parent)
// from the start and follows the display's size. A child of the overlay; resized, if given,
// runs after each new size (a mask drawn again, the overlay raised).
class OverlayFollower : public QObject
{
    Q_OBJECT

public:
    explicit OverlayFollower(QWidget *overlay, std::function<void()> resized = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_overlay;
    std::function<void()> m_resized;
};
