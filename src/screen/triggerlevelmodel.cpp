// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/triggerlevelmodel.h"

#include "instrument/divisionscale.h"

namespace TriggerLevel {

namespace {

bool samePlace(const std::optional<Place> &a, const std::optional<Place> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    return a->channel == b->channel && a->divisions == b->divisions &&
           a->offsetKnown == b->offsetKnown && a->levelText == b->levelText;
}

} // namespace

std::optional<int> channelOfSource(const QString &source)
{
    const QString word = source.trimmed();
    if (word.compare(QLatin1String("CH1"), Qt::CaseInsensitive) == 0)
        return 1;
    if (word.compare(QLatin1String("CH2"), Qt::CaseInsensitive) == 0)
        return 2;
    return std::nullopt;
}

std::optional<Place> place(const ScreenHeader &header, const QString &source, const QString &level,
                           const Channels &channels)
{
    const std::optional<int> channel = channelOfSource(source);
    if (!channel)
        return std::nullopt;
    const std::optional<double> volts = readVolts(level);
    const std::optional<double> perDivision =
        readVoltsPerDivision(*channel == 1 ? header.ch1Scale : header.ch2Scale);
    if (!volts || !perDivision)
        return std::nullopt;
    const int index = *channel - 1;
    const std::optional<double> offset = channels.offsets[std::size_t(index)];
    const double sign = channels.inverted[std::size_t(index)] ? -1.0 : 1.0;
    Place found;
    found.channel = *channel;
    found.divisions = sign * *volts / *perDivision + offset.value_or(0.0);
    found.offsetKnown = offset.has_value();
    found.levelText = level.trimmed();
    return found;
}

} // namespace TriggerLevel

TriggerLevelModel::TriggerLevelModel(QObject *parent) : QObject(parent) {}

void TriggerLevelModel::show(std::optional<TriggerLevel::Place> level,
                             std::optional<TriggerLevel::Place> pending)
{
    // Every refresh hands the same level on: nothing is drawn again unless it moved.
    if (TriggerLevel::samePlace(level, m_level) && TriggerLevel::samePlace(pending, m_pending))
        return;
    m_level = std::move(level);
    m_pending = std::move(pending);
    emit changed();
}
