// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Reads back the settings the screen header does not report (probe, offset and inversion of
// both channels, the trigger's sweep, the generator's six), so that the pages show what the
// instrument has and APPLY never sends a value nobody chose.
//
// Never inside a refresh: the first read-back starts after the first good refresh. While the
// instrument answers promptly, every setting waiting is asked in one job between two
// refreshes (a few milliseconds). Once a query goes unanswered (its read timed out) the job
// ends there, and the rest are asked one between two refreshes, so a silent instrument never
// holds the live view up for long. Each answer goes to its field through the page follower
// (which leaves a field the user has changed alone); an empty answer leaves the field
// unknown. After two queries in a row go unanswered the instrument is taken not to answer
// such queries: the rest are marked unknown without asking.

#include "instrument/settingtable.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <deque>
#include <functional>

class PageFollower;

class SettingsReadBack : public QObject
{
    Q_OBJECT

public:
    // How many unanswered queries in a row end a read-back.
    static constexpr int kUnansweredLimit = 2;

    // The answers of a job of queries, in order; fewer than asked when the job ended at a
    // query the instrument left unanswered (that query's answer is then the last, empty).
    using Answered = std::function<void(const QList<QByteArray> &answers)>;
    // Sends queries to the instrument as one job that ends at the first unanswered one;
    // answered(answers) once it has run.
    using Ask = std::function<void(const QList<QByteArray> &queries, Answered answered)>;

    SettingsReadBack(PageFollower *pages, Ask ask, QObject *parent = nullptr);

    // Reads every setting again, from the first, starting after the next good refresh.
    void restart();
    // A good refresh: the queries waiting, if any and none is on its way.
    void refreshed();
    // A command was sent from elsewhere (the console, a network client): a setting it changes
    // is read back again.
    void commandSent(const QByteArray &command);

    bool isReading() const { return m_asking || !m_waiting.empty(); }

signals:
    // A whole read-back goes on: `done` of `total` settings heard so far.
    void progress(int done, int total);
    // Every query of a read-back has been answered or given up; `notReported` of them the
    // instrument did not report.
    void finished(int notReported);

private:
    void ask();
    void answered(const QByteArray &query, const QByteArray &answer);
    void giveUp();
    void finish();

    PageFollower *m_pages;
    Ask m_ask;
    std::deque<QByteArray> m_waiting;
    bool m_asking = false;
    bool m_oneAtATime = false; // a query timed out: the rest one between two refreshes
    int m_unanswered = 0;
    // The whole read-back under way (0: none, only settings sent from elsewhere).
    int m_total = 0;
    int m_done = 0;
    int m_notReported = 0;
};
