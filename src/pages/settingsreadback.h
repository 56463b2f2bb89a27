// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Reads back the settings the screen header does not report (probe, offset and inversion of
// both channels, the trigger's sweep, the generator's six), so that the pages show what the
// instrument has and APPLY never sends a value nobody chose.
//
// One query at a time, and at most one between two good refreshes, so the live view keeps its
// pace: the first after the first good refresh. Each answer goes to its field through the page
// follower (which leaves a field the user has changed alone); an empty answer leaves the field
// unknown. After two queries in a row go unanswered the instrument is taken not to answer
// such queries: the rest are marked unknown without asking.

#include <QByteArray>
#include <QList>
#include <QObject>

#include <deque>
#include <functional>
#include <map>

class PageFollower;
class QWidget;

class SettingsReadBack : public QObject
{
    Q_OBJECT

public:
    // How many unanswered queries in a row end a read-back.
    static constexpr int kUnansweredLimit = 2;

    using Answered = std::function<void(const QByteArray &answer)>;
    // Sends one query to the instrument; answered(answer) once it has come (empty when none).
    using Ask = std::function<void(const QByteArray &query, Answered answered)>;

    SettingsReadBack(PageFollower *pages, Ask ask, QObject *parent = nullptr);

    // The field that the answer to `query` sets.
    void bind(const QByteArray &query, QWidget *field);

    // Reads every bound setting again, from the first, starting after the next good refresh.
    void restart();
    // A good refresh: the next query, if one waits and none is on its way.
    void refreshed();
    // A command was sent from elsewhere (the console): a setting it changes is read back again.
    void commandSent(const QByteArray &command);

    bool isReading() const { return m_asking || !m_waiting.empty(); }

signals:
    // Every query of a read-back has been answered or given up.
    void finished();

private:
    void answered(const QByteArray &query, const QByteArray &answer);
    void giveUp();

    PageFollower *m_pages;
    Ask m_ask;
    QList<QByteArray> m_order;
    std::map<QByteArray, QWidget *> m_fields;
    std::deque<QByteArray> m_waiting;
    bool m_asking = false;
    int m_unanswered = 0;
};
