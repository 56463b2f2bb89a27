// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "state/instrumentsettings.h"

InstrumentSettings::InstrumentSettings(Send send, QObject *parent)
    : QObject(parent), m_send(std::move(send)),
      m_clock([] { return QDateTime::currentDateTime(); }), m_settings(SettingTable::rows().size())
{}

InstrumentSettings::State InstrumentSettings::state(Id id) const
{
    const Setting &setting = at(id);
    if (setting.pending)
        return State::Pending;
    return setting.instrument ? State::Known : State::Unknown;
}

std::optional<InstrumentSettings::Value> InstrumentSettings::instrument(Id id) const
{
    return at(id).instrument;
}

std::optional<QString> InstrumentSettings::effective(Id id) const
{
    const Setting &setting = at(id);
    if (setting.pending)
        return setting.pending;
    if (setting.instrument)
        return setting.instrument->text;
    return std::nullopt;
}

int InstrumentSettings::pendingCount() const
{
    int count = 0;
    for (const Setting &setting : m_settings)
        count += setting.pending.has_value();
    return count;
}

int InstrumentSettings::pendingCount(Page page) const
{
    int count = 0;
    for (const SettingTable::Row &row : SettingTable::pageRows(page))
        count += isPending(row.id);
    return count;
}

void InstrumentSettings::report(Id id, const QString &text, Origin origin)
{
    Setting &setting = at(id);
    // The same value again changes nothing but keeps its first time: it has been so since.
    if (setting.instrument && setting.instrument->text == text &&
        setting.instrument->origin == origin)
        return;
    setting.instrument = Value{text, origin, m_clock()};
    emit changed(id);
}

void InstrumentSettings::forget(Id id)
{
    Setting &setting = at(id);
    if (!setting.instrument)
        return;
    setting.instrument.reset();
    emit changed(id);
}

void InstrumentSettings::choose(Id id, const QString &text)
{
    Setting &setting = at(id);
    if (setting.pending == text)
        return;
    setting.pending = text;
    emit changed(id);
}

void InstrumentSettings::dropPending()
{
    for (const SettingTable::Row &row : SettingTable::rows()) {
        Setting &setting = at(row.id);
        if (!setting.pending)
            continue;
        setting.pending.reset();
        emit changed(row.id);
    }
}

void InstrumentSettings::dropPending(Id id)
{
    Setting &setting = at(id);
    if (!setting.pending)
        return;
    setting.pending.reset();
    emit changed(id);
}

QList<QByteArray> InstrumentSettings::pageCommands(Page page) const
{
    QList<QByteArray> commands;
    for (const SettingTable::Row &row : SettingTable::pageRows(page)) {
        if (const std::optional<QString> text = effective(row.id))
            commands << SettingTable::command(row, *text);
    }
    return commands;
}

void InstrumentSettings::applyPage(Page page)
{
    const QList<QByteArray> commands = pageCommands(page);
    // What is sent is what the instrument has from now on; the next refresh or read-back
    // says so again, or says otherwise.
    for (const SettingTable::Row &row : SettingTable::pageRows(page)) {
        Setting &setting = at(row.id);
        if (!setting.pending)
            continue;
        setting.instrument = Value{*setting.pending, Origin::Applied, m_clock()};
        setting.pending.reset();
        emit changed(row.id);
    }
    if (commands.isEmpty())
        return;
    m_send(commands);
    emit sent(commands);
}

void InstrumentSettings::sendInOrder(const std::map<Id, QString> &values)
{
    // The map's order is the ids', which is the table's.
    QList<QByteArray> commands;
    for (const auto &[id, text] : values) {
        commands << SettingTable::command(SettingTable::row(id), text);
        Setting &setting = at(id);
        const bool changedHere = !setting.instrument || setting.instrument->text != text;
        setting.instrument = Value{text, Origin::Applied, m_clock()};
        if (changedHere)
            emit changed(id);
    }
    if (commands.isEmpty())
        return;
    m_send(commands);
    emit sent(commands);
}

void InstrumentSettings::apply(const QList<Change> &changes)
{
    std::map<Id, QString> values;
    for (const Change &change : changes)
        values[change.id] = change.text; // a setting given twice: the last one
    sendInOrder(values);
}

InstrumentSettings::Snapshot InstrumentSettings::snapshot() const
{
    Snapshot taken;
    for (const SettingTable::Row &row : SettingTable::rows()) {
        if (const std::optional<Value> &value = at(row.id).instrument)
            taken.values.emplace(row.id, *value);
    }
    return taken;
}

void InstrumentSettings::restore(const Snapshot &snapshot)
{
    std::map<Id, QString> values;
    for (const auto &[id, value] : snapshot.values) {
        const std::optional<Value> &now = at(id).instrument;
        if (!now || now->text != value.text)
            values[id] = value.text;
    }
    sendInOrder(values);
}
