// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "screen/screencanvas.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;

// The window's display label showing each refresh's picture.
//   - The picture covers the label wholly, so nothing beneath it (the pages' and the window's
//     backgrounds) is painted again for a new picture.
//   - While nobody sees a picture (the window, once shown, is minimised or hidden, and no other
//     view follows the label) nothing is drawn; the last refresh is drawn the moment the
//     window shows again. A window never shown yet draws every refresh, as before.
class LiveDisplay : public QObject
{
    Q_OBJECT

public:
    explicit LiveDisplay(QLabel *label, QObject *parent = nullptr);

    // Whether another view (full screen, the detached display) is showing the label's picture.
    void setOtherViewShown(std::function<bool()> shown) { m_otherViewShown = std::move(shown); }

    void show(const CycleSnapshot &snapshot);

    // For tests: a refresh is waiting to be drawn until the window shows again.
    bool isHolding() const { return m_held.has_value(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool seen() const;
    void draw(const CycleSnapshot &snapshot);

    QLabel *m_label;
    ScreenCanvas m_canvas;
    std::function<bool()> m_otherViewShown;
    std::optional<CycleSnapshot> m_held;
    bool m_windowShown = false;
};
