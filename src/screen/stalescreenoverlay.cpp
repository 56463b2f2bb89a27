// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/stalescreenoverlay.h"

#include "screen/overlayfollower.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPen>

namespace {
// A red frame round the screen and a red band across its middle. The rest of the last picture
// stays as it was drawn, so its traces can still be read.
const QColor kMark(198, 40, 40);
constexpr int kFrameWidth = 8;
constexpr int kBandHeight = 112;
constexpr int kTitlePixelSize = 52;
constexpr int kNotePixelSize = 20;
} // namespace

StaleScreenOverlay::StaleScreenOverlay(QWidget *screen)
    : QWidget(screen), m_title(tr("Disconnected")),
      m_note(tr("Last picture before the link was lost - not live"))
{
    setObjectName(QStringLiteral("staleScreenOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    new OverlayFollower(this);
    hide();
}

void StaleScreenOverlay::setStale(bool stale)
{
    if (stale) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(stale);
    // Painted now: the next refresh may hold the window before it paints again.
    if (stale && isVisible())
        repaint();
}

void StaleScreenOverlay::setTexts(const QString &title, const QString &note)
{
    if (title == m_title && note == m_note)
        return;
    m_title = title;
    m_note = note;
    update();
}

void StaleScreenOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(kMark, kFrameWidth));
    painter.drawRect(
        rect().adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
    const QRect band(0, (height() - kBandHeight) / 2, width(), kBandHeight);
    painter.fillRect(band, kMark);

    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kTitlePixelSize);
    painter.setFont(font);
    const QRect title = band.adjusted(0, 0, 0, -kNotePixelSize - 12);
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignBottom, m_title);
    font.setBold(false);
    font.setPixelSize(kNotePixelSize);
    painter.setFont(font);
    painter.drawText(band.adjusted(0, 0, 0, -8), Qt::AlignHCenter | Qt::AlignBottom, m_note);
}
