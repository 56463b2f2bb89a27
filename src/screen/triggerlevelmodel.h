// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Where the trigger level lies on the screen: the screen header's source channel and level
// ("CH2", "1.20V") on that channel's scale and vertical position, in divisions above the
// centre line, as the instrument puts the channel's trace there (volts / volts per division +
// offset, the other way round while the channel is inverted). The offset comes from the settings
// model, read back; while it is not known the level is placed as if it were 0, and the place
// says so. A pending level (the Trigger page's slider moved, not applied yet) is placed the
// same way, on the source the page would send. One model is shared by every overlay that
// draws the marker (the display, full screen, the detached display).
// Pure: no widgets.

#include "instrument/screenheader.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace TriggerLevel {

// What the header does not tell: each channel's offset in divisions (empty: not read back) and
// whether it is inverted (false also while not known), index 0 for CH1.
struct Channels
{
    std::array<std::optional<double>, 2> offsets;
    std::array<bool, 2> inverted{false, false};
};

struct Place
{
    int channel = 1;      // 1 or 2
    double divisions = 0; // above the screen's centre line; beyond +-4 off the screen
    bool offsetKnown = false;
    QString levelText; // as the header or the page writes it
};

// The channel a source names ("CH1", "ch2 "); empty for anything else (EXT, a garbled text).
std::optional<int> channelOfSource(const QString &source);

// Empty when the source is not a channel, or the level or the channel's scale does not read.
std::optional<Place> place(const ScreenHeader &header, const QString &source, const QString &level,
                           const Channels &channels);

} // namespace TriggerLevel

class TriggerLevelModel : public QObject
{
    Q_OBJECT

public:
    explicit TriggerLevelModel(QObject *parent = nullptr);

    // The instrument's level, from the header of the refresh the display shows; empty before
    // the first refresh and whenever it cannot be placed.
    const std::optional<TriggerLevel::Place> &level() const { return m_level; }
    // The level the Trigger page would send, while it is pending; empty otherwise.
    const std::optional<TriggerLevel::Place> &pending() const { return m_pending; }

    void show(std::optional<TriggerLevel::Place> level, std::optional<TriggerLevel::Place> pending);

signals:
    void changed();

private:
    std::optional<TriggerLevel::Place> m_level;
    std::optional<TriggerLevel::Place> m_pending;
};
