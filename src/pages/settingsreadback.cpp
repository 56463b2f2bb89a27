// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/settingsreadback.h"

#include "instrument/settingqueries.h"
#include "pages/pagefollower.h"

#include <QPointer>
#include <QString>

#include <algorithm>

SettingsReadBack::SettingsReadBack(PageFollower *pages, Ask ask, QObject *parent)
    : QObject(parent), m_pages(pages), m_ask(std::move(ask))
{}

void SettingsReadBack::bind(const QByteArray &query, QWidget *field)
{
    if (!m_fields.count(query))
        m_order.append(query);
    m_fields[query] = field;
}

void SettingsReadBack::restart()
{
    m_waiting.assign(m_order.begin(), m_order.end());
    m_unanswered = 0;
}

void SettingsReadBack::refreshed()
{
    if (m_asking || m_waiting.empty())
        return;
    const QByteArray query = m_waiting.front();
    m_waiting.pop_front();
    m_asking = true;
    const QPointer<SettingsReadBack> self(this);
    m_ask(query, [self, query](const QByteArray &answer) {
        if (self)
            self->answered(query, answer);
    });
}

void SettingsReadBack::commandSent(const QByteArray &command)
{
    const std::optional<QByteArray> query = SettingQueries::queryForCommand(command);
    if (!query || !m_fields.count(*query))
        return;
    if (std::find(m_waiting.begin(), m_waiting.end(), *query) == m_waiting.end())
        m_waiting.push_front(*query);
}

void SettingsReadBack::answered(const QByteArray &query, const QByteArray &answer)
{
    m_asking = false;
    QWidget *field = m_fields.at(query);
    if (answer.isEmpty()) {
        m_pages->markUnknown(field);
        if (++m_unanswered >= kUnansweredLimit) {
            giveUp();
            return;
        }
    } else {
        m_unanswered = 0;
        m_pages->showAnswer(field, QString::fromLatin1(answer));
    }
    if (m_waiting.empty())
        emit finished();
}

void SettingsReadBack::giveUp()
{
    for (const QByteArray &query : m_waiting)
        m_pages->markUnknown(m_fields.at(query));
    m_waiting.clear();
    m_unanswered = 0;
    emit finished();
}
