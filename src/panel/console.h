// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>

class InstrumentLink;
class QLineEdit;
class QPlainTextEdit;

// The SCPI console of the MISC page: the line's command goes to the instrument as one job of
// the link's queue, and its answer (empty for a command that is no query) fills the answer
// area. A setting sent here is told by the link's commandSent (Sender::Console).
class Console : public QObject
{
    Q_OBJECT

public:
    Console(QLineEdit *command, QPlainTextEdit *answer, InstrumentLink *link, QObject *parent);

    void send();

private:
    QLineEdit *m_command;
    QPlainTextEdit *m_answer;
    InstrumentLink *m_link;
};
