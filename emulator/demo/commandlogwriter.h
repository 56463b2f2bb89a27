// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Writes the commands the emulated instrument received to a text file while larkvane runs,
// one line per command: "<ms>\t<command>", the milliseconds on the model's clock and the
// command with every byte outside printable ASCII, and the backslash, escaped.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace emu {
class InstrumentModel;
}

namespace demo {

QByteArray escapedCommand(const QByteArray &command);

class CommandLogWriter
{
public:
    explicit CommandLogWriter(const emu::InstrumentModel &model) : m_model(model) {}

    // Starts a new log at `path`; false (with the reason) when it cannot be written.
    bool open(const QString &path, QString *error);
    // Appends the commands that arrived since the last call and flushes them to the file.
    void writeNewCommands();

private:
    const emu::InstrumentModel &m_model;
    QFile m_file;
    qsizetype m_written = 0;
};

} // namespace demo
