// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What the instrument has, setting by setting (the rows of SettingTable), and what the user
// has chosen for it but not applied yet. Values are argument texts, exactly as a command
// sends them ("1.0V", "-4", "1e+06"): what is known is what can be sent.
//
// Every setting starts unknown. It becomes known when a refresh reports it, when its query
// is answered, or when it is applied. A setting the user chose stays the user's (pending)
// until its page is applied; meanwhile the instrument's own value is still kept beside it.
//
// Nothing that changes the instrument bypasses this model: a page's APPLY, and any other
// code that sets the instrument (apply, restore), send one job of commands in the table's
// order, holding only known or chosen values.
// Pure: no device, no widgets; commands leave through the function given at construction.

#include "instrument/settingtable.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class InstrumentSettings : public QObject
{
    Q_OBJECT

public:
    using Id = SettingTable::Id;
    using Page = SettingTable::Page;

    // Where the instrument's value came from.
    enum class Origin {
        Reported, // a refresh reported it
        ReadBack, // the instrument answered its query
        Applied,  // sent to the instrument from here
    };
    enum class State { Unknown, Known, Pending };

    struct Value
    {
        QString text;
        Origin origin = Origin::Reported;
        QDateTime at; // when it became known, on the local clock
        bool operator==(const Value &other) const
        {
            return text == other.text && origin == other.origin && at == other.at;
        }
    };

    // Every known value of the instrument at one moment.
    struct Snapshot
    {
        std::map<Id, Value> values;
        std::optional<Value> value(Id id) const
        {
            const auto it = values.find(id);
            return it == values.end() ? std::nullopt : std::optional<Value>(it->second);
        }
    };

    // One setting and the argument text to give it.
    struct Change
    {
        Id id;
        QString text;
    };

    // Sends one job of commands to the instrument, in order, as one.
    using Send = std::function<void(const QList<QByteArray> &commands)>;
    using Clock = std::function<QDateTime()>;

    explicit InstrumentSettings(Send send, QObject *parent = nullptr);

    // For tests: the clock that stamps values (the local time by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    State state(Id id) const;
    bool isKnown(Id id) const { return state(id) != State::Unknown; }
    bool isPending(Id id) const { return state(id) == State::Pending; }
    // The instrument's value, when known.
    std::optional<Value> instrument(Id id) const;
    // What the page would send: the user's choice, else the instrument's value.
    std::optional<QString> effective(Id id) const;
    int pendingCount() const;
    int pendingCount(Page page) const;

    // The instrument reports a value (a refresh, or the answer to its query).
    void report(Id id, const QString &text, Origin origin);
    // The instrument did not answer its query: unknown again, unless the user chose a value.
    void forget(Id id);
    // The user chose a value on a page: pending until the page is applied.
    void choose(Id id, const QString &text);
    // The user's choices are dropped; the settings show the instrument's values again.
    void dropPending();
    // The same for one setting (the user chose the instrument's own value again).
    void dropPending(Id id);

    // The commands a page's APPLY sends: its known or chosen values, in the table's order.
    QList<QByteArray> pageCommands(Page page) const;
    // A page's APPLY: sends pageCommands(page) as one job (nothing when empty); the chosen
    // values become the instrument's (applied) and the page follows the instrument again.
    void applyPage(Page page);

    // Sets the instrument from code: one job, in the table's order, with only the given
    // settings. The user's choices on the pages stay theirs.
    void apply(const QList<Change> &changes);
    // Every known value, with its origin and time.
    Snapshot snapshot() const;
    // Puts back what a snapshot held: sends, as one job, only the settings that were known in
    // it and whose value differs now (or is unknown now).
    void restore(const Snapshot &snapshot);

signals:
    // A setting's value or state changed.
    void changed(SettingTable::Id id);
    // Commands went out (a page's APPLY, apply or restore).
    void sent(const QList<QByteArray> &commands);

private:
    struct Setting
    {
        std::optional<Value> instrument;
        std::optional<QString> pending;
    };

    Setting &at(Id id) { return m_settings.at(size_t(id)); }
    const Setting &at(Id id) const { return m_settings.at(size_t(id)); }
    void sendInOrder(const std::map<Id, QString> &values);

    Send m_send;
    Clock m_clock;
    std::vector<Setting> m_settings;
};
