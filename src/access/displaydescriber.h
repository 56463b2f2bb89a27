// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "access/displaydescription.h"

#include <QObject>
#include <QString>

class LivenessWatch;
class QWidget;
class RefreshFeed;
class RefreshScheduler;

// Keeps the display's accessible name and description current for a screen reader: the
// description (see displaydescription) follows each good refresh, the liveness watch (stale,
// and why; unplugged) and the pause. On a refresh it only builds the short text and compares
// it; the description is set, and the accessibility event sent, only when the text changes.
class DisplayDescriber : public QObject
{
    Q_OBJECT

public:
    DisplayDescriber(QWidget *display, const RefreshFeed *feed, const LivenessWatch *liveness,
                     const RefreshScheduler *scheduler);

    // The history mark's words while a refresh from before is shown; empty: none is.
    void setHistory(const QString &mark);

private:
    void update();

    QWidget *m_display;
    const LivenessWatch *m_liveness;
    DisplayState m_state;
    QString m_text;
};
