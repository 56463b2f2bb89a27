// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/triggerleveloverlay.h"

#include "screen/displaycolours.h"
#include "screen/overlayfollower.h"
#include "screen/picturegeometry.h"

#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The graticule's half height, in divisions: a level beyond it is off the screen.
constexpr double kEdge = Instrument::kDivisionsUp / 2.0;

QString placeText(const TriggerLevel::Place &place)
{
    return QStringLiteral("CH%1 %2").arg(place.channel).arg(place.levelText);
}

} // namespace

TriggerLevelOverlay::TriggerLevelOverlay(TriggerLevelModel *model, QWidget *screen)
    : QWidget(screen), m_model(model)
{
    setObjectName(QStringLiteral("triggerLevelOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The marker's tooltip needs a widget that takes the mouse; this one lets the rest of the
    // picture have it, for the display's menu and the cursors. A sibling: a transparent
    // widget's children never see the mouse.
    m_tip = new QWidget(screen);
    m_tip->setObjectName(QStringLiteral("triggerLevelMarker"));
    m_tip->setAttribute(Qt::WA_NoSystemBackground);
    m_tip->setAccessibleName(tr("Trigger level"));
    new OverlayFollower(this, [this] { follow(); });
    connect(m_model, &TriggerLevelModel::changed, this, &TriggerLevelOverlay::follow);
    follow();
}

TriggerLevelOverlay::~TriggerLevelOverlay()
{
    delete m_tip;
}

int TriggerLevelOverlay::rowOf(double divisions) const
{
    const double bounded = std::clamp(divisions, -kEdge, kEdge);
    return int(
        std::floor(ScreenPicture::yOfDivisions(bounded) * height() / ScreenPicture::kHeight));
}

int TriggerLevelOverlay::lineLeft() const
{
    return int(std::floor(ScreenPicture::xOfDivisions(-Instrument::kDivisionsAcross / 2.0) *
                          width() / ScreenPicture::kWidth));
}

int TriggerLevelOverlay::lineRight() const
{
    return int(std::floor(ScreenPicture::xOfDivisions(Instrument::kDivisionsAcross / 2.0) *
                          width() / ScreenPicture::kWidth));
}

// Pointing left at the graticule's right edge; beyond the screen, up or down at its edge.
QPolygon TriggerLevelOverlay::markerShape() const
{
    const std::optional<TriggerLevel::Place> &level = m_model->level();
    if (!level)
        return {};
    const int row = rowOf(level->divisions);
    // In the border right of the graticule, never over it: as long as the border allows.
    const int tip = lineRight() + 1;
    const int length = std::clamp(width() - 1 - tip, 2, int(kMarkerLength));
    const int half = std::max(1, length / 2);
    if (level->divisions > kEdge)
        return QPolygon({QPoint(tip + half, row), QPoint(tip, row + length),
                         QPoint(tip + 2 * half, row + length)});
    if (level->divisions < -kEdge)
        return QPolygon({QPoint(tip + half, row), QPoint(tip, row - length),
                         QPoint(tip + 2 * half, row - length)});
    return QPolygon(
        {QPoint(tip, row), QPoint(tip + length, row - half), QPoint(tip + length, row + half)});
}

QRect TriggerLevelOverlay::markerRect() const
{
    return markerShape().boundingRect();
}

QString TriggerLevelOverlay::toolTipText(const std::optional<TriggerLevel::Place> &level,
                                         const std::optional<TriggerLevel::Place> &pending)
{
    if (!level)
        return {};
    //: The marker at the display's right edge; %1 is the source and level ("CH1 1.20V").
    QStringList lines{tr("Trigger level: %1").arg(placeText(*level))};
    if (level->divisions > kEdge)
        lines << tr("Above the screen.");
    else if (level->divisions < -kEdge)
        lines << tr("Below the screen.");
    if (!level->offsetKnown)
        lines << tr("The channel's offset has not been read back: placed as if it were 0 "
                    "divisions.");
    if (pending)
        //: %1 is the source and level ("CH1 1.5V"), shown as a dashed line.
        lines << tr("Pending: %1 (the dashed line), sent by the Trigger page's APPLY.")
                     .arg(placeText(*pending));
    return lines.join(QLatin1Char('\n'));
}

void TriggerLevelOverlay::follow()
{
    const bool shown = m_model->level() || m_model->pending();
    if (shown) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(shown);
    if (m_tip) {
        const QRect marker = markerRect();
        m_tip->setGeometry(marker);
        m_tip->setToolTip(toolTipText(m_model->level(), m_model->pending()));
        m_tip->setVisible(!marker.isEmpty());
        if (!marker.isEmpty())
            m_tip->raise();
    }
    update();
}

void TriggerLevelOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (const std::optional<TriggerLevel::Place> &pending = m_model->pending();
        pending && std::abs(pending->divisions) <= kEdge) {
        // Dashes of whole pixels: the line reads as a pending one on any picture, at any size.
        QPen pen(DisplayColours::channel(pending->channel), 1, Qt::CustomDashLine);
        pen.setDashPattern({6, 4});
        painter.setPen(pen);
        const int row = rowOf(pending->divisions);
        painter.drawLine(QPoint(lineLeft(), row), QPoint(lineRight(), row));
    }
    if (const std::optional<TriggerLevel::Place> &level = m_model->level()) {
        const QColor colour = DisplayColours::channel(level->channel);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(markerShape());
    }
}
