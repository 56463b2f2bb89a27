// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/historyscreenoverlay.h"

#include "instrument/instrumentfacts.h"
#include "screen/overlayfollower.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {
// A cool blue: neither the amber of a pause nor the red of a lost link.
const QColor kMark(100, 181, 246);
const QColor kBadge(0, 0, 0, 200);
constexpr int kTextPixelSize = 24;
constexpr int kMargin = 10;
} // namespace

HistoryScreenOverlay::HistoryScreenOverlay(QWidget *screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("historyScreenOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this);
    hide();
}

void HistoryScreenOverlay::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (!m_text.isEmpty()) {
        setGeometry(parentWidget()->rect());
        raise();
        update();
    }
    setVisible(!m_text.isEmpty());
}

void HistoryScreenOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setBold(true);
    // Smaller on a scaled-down display, never unreadable.
    font.setPixelSize(qMax(11, kTextPixelSize * height() / Instrument::kScreenHeight));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int badgeWidth =
        qMin(width() - 2 * kMargin, metrics.horizontalAdvance(m_text) + 2 * kMargin);
    const int badgeHeight = metrics.height() + kMargin;
    const QRect badge((width() - badgeWidth) / 2, height() - kMargin - badgeHeight, badgeWidth,
                      badgeHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kMark, 2));
    painter.setBrush(kBadge);
    painter.drawRoundedRect(badge, 6, 6);
    painter.setPen(kMark);
    painter.drawText(badge, Qt::AlignCenter, m_text);
}
