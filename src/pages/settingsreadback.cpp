// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/settingsreadback.h"

#include "pages/pagefollower.h"

#include <QPointer>
#include <QString>

#include <algorithm>

SettingsReadBack::SettingsReadBack(PageFollower *pages, Ask ask, QObject *parent)
    : QObject(parent), m_pages(pages), m_ask(std::move(ask))
{}

void SettingsReadBack::restart()
{
    const QList<QByteArray> &queries = SettingTable::readBackQueries();
    m_waiting.assign(queries.begin(), queries.end());
    m_unanswered = 0;
    m_oneAtATime = false;
    m_total = int(queries.size());
    m_done = 0;
    m_notReported = 0;
    emit progress(m_done, m_total);
}

void SettingsReadBack::refreshed()
{
    if (m_asking || m_waiting.empty())
        return;
    ask();
}

void SettingsReadBack::ask()
{
    QList<QByteArray> queries;
    if (m_oneAtATime) {
        queries << m_waiting.front();
        m_waiting.pop_front();
    } else {
        queries = QList<QByteArray>(m_waiting.begin(), m_waiting.end());
        m_waiting.clear();
    }
    m_asking = true;
    const QPointer<SettingsReadBack> self(this);
    m_ask(queries, [self, queries](const QList<QByteArray> &answers) {
        if (!self)
            return;
        self->m_asking = false;
        // The job ended early at a query left unanswered: the rest wait for their turn, one
        // between two refreshes.
        for (qsizetype i = queries.size() - 1; i >= answers.size(); --i)
            self->m_waiting.push_front(queries.at(i));
        if (answers.size() < queries.size() || (queries.size() > 1 && answers.last().isEmpty()))
            self->m_oneAtATime = true;
        for (qsizetype i = 0; i < answers.size(); ++i)
            self->answered(queries.at(i), answers.at(i));
        if (self->m_waiting.empty() && self->m_total > 0)
            self->finish();
    });
}

void SettingsReadBack::commandSent(const QByteArray &command)
{
    const std::optional<SettingTable::Id> id = SettingTable::settingOfCommand(command);
    if (!id || SettingTable::row(*id).source != SettingTable::Source::ReadBack)
        return;
    const QByteArray query = SettingTable::query(SettingTable::row(*id));
    if (std::find(m_waiting.begin(), m_waiting.end(), query) == m_waiting.end())
        m_waiting.push_front(query);
}

void SettingsReadBack::answered(const QByteArray &query, const QByteArray &answer)
{
    const std::optional<SettingTable::Id> id = SettingTable::rowOfQuery(query);
    if (!id)
        return;
    if (m_total > 0) {
        m_done = std::min(m_done + 1, m_total);
        emit progress(m_done, m_total);
    }
    if (answer.isEmpty()) {
        ++m_notReported;
        m_pages->markUnknown(*id);
        if (++m_unanswered >= kUnansweredLimit)
            giveUp();
        return;
    }
    m_unanswered = 0;
    m_pages->showAnswer(*id, QString::fromLatin1(answer));
}

void SettingsReadBack::giveUp()
{
    for (const QByteArray &query : m_waiting) {
        if (const std::optional<SettingTable::Id> id = SettingTable::rowOfQuery(query)) {
            ++m_notReported;
            m_pages->markUnknown(*id);
        }
    }
    m_waiting.clear();
    m_unanswered = 0;
    if (m_total > 0)
        m_done = m_total;
    finish();
}

void SettingsReadBack::finish()
{
    if (m_asking)
        return;
    const int notReported = m_notReported;
    const bool whole = m_total > 0;
    m_total = 0;
    m_done = 0;
    m_notReported = 0;
    if (whole)
        emit progress(0, 0);
    emit finished(notReported);
}
