// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"
#include "instrument/settingtable.h"
#include "instrumentmodel.h"
#include "refresh/refreshcycle.h"
#include "state/instrumentsettings.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

// Refreshes as the emulated instrument answers them: its screen header, offset and waveform
// answers for the four queries of a refresh, read as the window reads them.
class EmulatedRefreshes
{
public:
    EmulatedRefreshes() { m_start = QDateTime::currentDateTime(); }

    emu::InstrumentModel &model() { return m_model; }
    QString identity() { return QString::fromLatin1(m_model.identity()); }

    // The next refresh, 100 ms after the one before (or at `at`).
    CycleSnapshot next() { return nextAt(m_start.addMSecs(100 * ++m_count)); }
    CycleSnapshot nextAt(const QDateTime &at)
    {
        QList<QByteArray> answers;
        for (const QByteArray &query : RefreshCycle::commands())
            answers << m_model.handleCommand(query).data;
        const RefreshCycle::Result result = RefreshCycle::read(answers, identity(), at);
        if (!result.snapshot)
            throw std::runtime_error("the emulated instrument answered a refresh of wrong size");
        return *result.snapshot;
    }

    // A setting changed on the instrument's own panel.
    bool set(SettingTable::Id id, const QString &text)
    {
        return m_model.setFromFrontPanel(SettingTable::command(SettingTable::row(id), text));
    }

private:
    emu::InstrumentModel m_model;
    QDateTime m_start;
    int m_count = 0;
};

// A snapshot of the settings model holding the given values.
inline InstrumentSettings::Snapshot
settingsSnapshot(const QList<std::pair<SettingTable::Id, QString>> &values)
{
    InstrumentSettings settings([](const QList<QByteArray> &) {});
    for (const auto &[id, text] : values)
        settings.report(id, text, InstrumentSettings::Origin::ReadBack);
    return settings.snapshot();
}
