// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "stalescreenoverlay.h"

#include <QEvent>
#include <QFont>
#include <QPainter>

namespace {
const QColor kVeil(0, 0, 0, 150);
const QColor kBand(198, 40, 40, 220);
constexpr int kBandHeight = 96;
constexpr int kTextPixelSize = 56;
} // namespace

StaleScreenOverlay::StaleScreenOverlay(QWidget *screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("staleScreenOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(screen->rect());
    screen->installEventFilter(this);
    hide();
}

void StaleScreenOverlay::setStale(bool stale)
{
    if (stale) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(stale);
}

bool StaleScreenOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void StaleScreenOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kVeil);
    const QRect band(0, (height() - kBandHeight) / 2, width(), kBandHeight);
    painter.fillRect(band, kBand);
    QFont font = painter.font();
    font.setPixelSize(kTextPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, tr("Disconnected"));
}
