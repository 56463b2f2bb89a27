// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>

#include <array>

// Where the two time cursors and the two level cursors are, in screen divisions from the
// centre of the screen: time cursors from -6 (left edge) to 6 (right edge), level cursors
// from -4 (bottom) to 4 (top). Being in divisions, a cursor stays where the user put it on
// the screen when the time base or a scale changes. One model is shared by every overlay
// that draws the cursors and by the readout.
class CursorModel : public QObject
{
    Q_OBJECT

public:
    enum Cursor { T1, T2, V1, V2 };
    static constexpr int kCursorCount = 4;

    explicit CursorModel(QObject *parent = nullptr);

    static bool isTimeCursor(Cursor cursor) { return cursor == T1 || cursor == T2; }
    // The range a cursor may take, in divisions: -6..6 across, -4..4 up.
    static double limit(Cursor cursor);

    bool timeCursorsEnabled() const { return m_timeEnabled; }
    bool levelCursorsEnabled() const { return m_levelEnabled; }
    bool isEnabled(Cursor cursor) const
    {
        return isTimeCursor(cursor) ? m_timeEnabled : m_levelEnabled;
    }
    bool anyEnabled() const { return m_timeEnabled || m_levelEnabled; }

    double position(Cursor cursor) const { return m_positions[cursor]; }

    void setTimeCursorsEnabled(bool enabled);
    void setLevelCursorsEnabled(bool enabled);
    // Kept within the cursor's limit.
    void setPosition(Cursor cursor, double divisions);

signals:
    void enabledChanged();
    void positionChanged(CursorModel::Cursor cursor, double divisions);

private:
    bool m_timeEnabled = false;
    bool m_levelEnabled = false;
    // At start a pair either side of the centre, two divisions apart.
    std::array<double, kCursorCount> m_positions{-1.0, 1.0, 1.0, -1.0};
};
