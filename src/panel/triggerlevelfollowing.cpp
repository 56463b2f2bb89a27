// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/triggerlevelfollowing.h"

#include "pages/pagemapping.h"
#include "refresh/refreshfeed.h"
#include "state/instrumentsettings.h"

namespace {

using Id = SettingTable::Id;

constexpr Id kOffsets[2] = {Id::Ch1Offset, Id::Ch2Offset};
constexpr Id kInversions[2] = {Id::Ch1Inverse, Id::Ch2Inverse};

// What the instrument has, not what its page may have pending: the picture is drawn with it.
std::optional<QString> instrumentText(const InstrumentSettings &settings, Id id)
{
    const std::optional<InstrumentSettings::Value> value = settings.instrument(id);
    return value ? std::optional<QString>(value->text) : std::nullopt;
}

} // namespace

TriggerLevelFollowing::TriggerLevelFollowing(RefreshFeed *shownFeed, InstrumentSettings *settings,
                                             QObject *parent)
    : QObject(parent), m_feed(shownFeed), m_settings(settings), m_model(new TriggerLevelModel(this))
{
    connect(m_feed, &RefreshFeed::refreshed, this, &TriggerLevelFollowing::follow);
    connect(m_settings, &InstrumentSettings::changed, this, [this](Id id) {
        if (id == Id::TriggerLevel || id == Id::TriggerSource || id == kOffsets[0] ||
            id == kOffsets[1] || id == kInversions[0] || id == kInversions[1])
            follow();
    });
    follow();
}

void TriggerLevelFollowing::follow()
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (!last) {
        m_model->show(std::nullopt, std::nullopt);
        return;
    }
    TriggerLevel::Channels channels;
    for (int c = 0; c < 2; ++c) {
        if (const std::optional<QString> offset = instrumentText(*m_settings, kOffsets[c]))
            channels.offsets[std::size_t(c)] = PageMapping::readNumber(*offset);
        const std::optional<QString> inverse = instrumentText(*m_settings, kInversions[c]);
        channels.inverted[std::size_t(c)] =
            inverse && inverse->trimmed().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    }
    const ScreenHeader &header = last->header;
    std::optional<TriggerLevel::Place> level =
        TriggerLevel::place(header, header.triggerChannel, header.triggerLevel, channels);
    std::optional<TriggerLevel::Place> pending;
    if (m_settings->isPending(Id::TriggerLevel)) {
        const QString source =
            m_settings->effective(Id::TriggerSource).value_or(header.triggerChannel);
        pending = TriggerLevel::place(
            header, source, m_settings->effective(Id::TriggerLevel).value_or(QString()), channels);
    }
    m_model->show(std::move(level), std::move(pending));
}
