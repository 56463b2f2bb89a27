// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The trigger level's marker over the display following what it shows: the level and source
// of the refresh the views show (its screen header), on the channel's scale and with the
// offset and inversion the settings model knows of the instrument; and while the Trigger
// page's level is pending, where that level would be, on the source the page would send.

#include "screen/triggerlevelmodel.h"

#include <QObject>

class InstrumentSettings;
class RefreshFeed;

class TriggerLevelFollowing : public QObject
{
    Q_OBJECT

public:
    // shownFeed: the refresh the views show; settings: the pages' model of the instrument.
    TriggerLevelFollowing(RefreshFeed *shownFeed, InstrumentSettings *settings, QObject *parent);

    // The model every marker over a display draws.
    TriggerLevelModel *model() const { return m_model; }

private:
    void follow();

    RefreshFeed *m_feed;
    InstrumentSettings *m_settings;
    TriggerLevelModel *m_model;
};
