// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/cursormodel.h"

#include "instrument/instrumentfacts.h"

#include <QtGlobal>

CursorModel::CursorModel(QObject *parent) : QObject(parent) {}

double CursorModel::limit(Cursor cursor)
{
    return isTimeCursor(cursor) ? Instrument::kDivisionsAcross / 2.0
                                : Instrument::kDivisionsUp / 2.0;
}

void CursorModel::setTimeCursorsEnabled(bool enabled)
{
    if (enabled == m_timeEnabled)
        return;
    m_timeEnabled = enabled;
    emit enabledChanged();
}

void CursorModel::setLevelCursorsEnabled(bool enabled)
{
    if (enabled == m_levelEnabled)
        return;
    m_levelEnabled = enabled;
    emit enabledChanged();
}

void CursorModel::setPosition(Cursor cursor, double divisions)
{
    const double bounded = qBound(-limit(cursor), divisions, limit(cursor));
    if (bounded == m_positions[cursor])
        return;
    m_positions[cursor] = bounded;
    emit positionChanged(cursor, bounded);
}
