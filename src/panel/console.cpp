// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/console.h"

#include "link/instrumentlink.h"

#include <QLineEdit>
#include <QPlainTextEdit>

Console::Console(QLineEdit *command, QPlainTextEdit *answer, InstrumentLink *link, QObject *parent)
    : QObject(parent), m_command(command), m_answer(answer), m_link(link)
{}

void Console::send()
{
    const QByteArray command = m_command->text().toLocal8Bit();
    m_link->submitCommands({command}, InstrumentLink::Sender::Console, this,
                           [this](const InstrumentLink::Outcome &done) {
                               m_answer->setPlainText(QString::fromLocal8Bit(done.answer(0)));
                           });
}
