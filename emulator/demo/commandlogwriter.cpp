// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "commandlogwriter.h"

#include "instrumentmodel.h"

namespace demo {

QByteArray escapedCommand(const QByteArray &command)
{
    QByteArray text;
    text.reserve(command.size());
    for (const char c : command) {
        const auto byte = quint8(c);
        if (byte == '\\') {
            text += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            text += "\\x";
            text += QByteArray::number(byte, 16).rightJustified(2, '0');
        }
    }
    return text;
}

bool CommandLogWriter::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = m_file.errorString();
        return false;
    }
    m_written = 0;
    return true;
}

void CommandLogWriter::writeNewCommands()
{
    if (!m_file.isOpen())
        return;
    const QList<emu::LoggedCommand> log = m_model.commandLog();
    if (log.size() <= m_written)
        return;
    QByteArray lines;
    for (qsizetype i = m_written; i < log.size(); ++i) {
        const emu::LoggedCommand &entry = log.at(i);
        lines += QByteArray::number(entry.receivedMs) + '\t' + escapedCommand(entry.command) + '\n';
    }
    m_written = log.size();
    m_file.write(lines);
    m_file.flush();
}

} // namespace demo
