// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/pausedscreenoverlay.h"

#include "instrument/instrumentfacts.h"
#include "screen/overlayfollower.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {
// The program's accent colour: amber, never the red of a lost link.
const QColor kMark(183, 134, 32);
const QColor kBadge(0, 0, 0, 190);
constexpr int kFrameWidth = 4;
constexpr int kTextPixelSize = 28;
constexpr int kMargin = 12;
} // namespace

PausedScreenOverlay::PausedScreenOverlay(QWidget *screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("pausedScreenOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this);
    hide();
}

void PausedScreenOverlay::setPaused(bool paused)
{
    if (paused) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(paused);
}

void PausedScreenOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kMark, kFrameWidth));
    painter.drawRect(
        rect().adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));

    QFont font = painter.font();
    font.setBold(true);
    // Smaller on a scaled-down display, never unreadable.
    font.setPixelSize(qMax(12, kTextPixelSize * height() / Instrument::kScreenHeight));
    painter.setFont(font);
    const QString text = tr("Paused");
    const QFontMetrics metrics(font);
    const int barWidth = metrics.height() / 4;
    const int gap = barWidth;
    const int textWidth = metrics.horizontalAdvance(text);
    const int badgeWidth = kMargin + 2 * barWidth + gap + kMargin + textWidth + kMargin;
    const int badgeHeight = metrics.height() + kMargin;
    const QRect badge((width() - badgeWidth) / 2, kFrameWidth + kMargin, badgeWidth, badgeHeight);
    painter.setPen(QPen(kMark, 2));
    painter.setBrush(kBadge);
    painter.drawRoundedRect(badge, 6, 6);

    // The pause symbol: two upright bars.
    const int barTop = badge.top() + kMargin / 2 + metrics.height() / 6;
    const int barHeight = metrics.height() * 2 / 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMark);
    painter.drawRect(badge.left() + kMargin, barTop, barWidth, barHeight);
    painter.drawRect(badge.left() + kMargin + barWidth + gap, barTop, barWidth, barHeight);

    painter.setPen(kMark);
    painter.drawText(QRect(badge.left() + kMargin + 2 * barWidth + gap + kMargin, badge.top(),
                           textWidth + kMargin, badgeHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
