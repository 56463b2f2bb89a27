// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/waitingscreenoverlay.h"

#include "instrument/instrumentfacts.h"
#include "screen/overlayfollower.h"

#include <QEvent>
#include <QFont>
#include <QPainter>

namespace {
// A calm blue band: nothing has failed yet, the program is only waiting.
const QColor kBand(21, 101, 192, 220);
constexpr int kTextPixelSize = 26;
} // namespace

WaitingScreenOverlay::WaitingScreenOverlay(QWidget *screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("waitingScreenOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this);
    raise();
    show();
}

QString WaitingScreenOverlay::text()
{
    return tr("Waiting for the first picture from the instrument");
}

void WaitingScreenOverlay::setWaiting(bool waiting)
{
    if (waiting) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(waiting);
}

void WaitingScreenOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setBold(true);
    // Smaller on a scaled-down display, never unreadable.
    font.setPixelSize(qMax(12, kTextPixelSize * height() / Instrument::kScreenHeight));
    painter.setFont(font);
    const int bandHeight = painter.fontMetrics().height() * 2;
    const QRect band(0, (height() - bandHeight) / 2, width(), bandHeight);
    painter.fillRect(band, kBand);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, text());
}
