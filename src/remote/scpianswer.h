// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What a network client gets back for a command.
//
// A command holding '?' is a query; any other command gets no reply. A query's answer goes
// back framed: a text answer ends in exactly one LF (one is added only when it lacks one);
// a binary answer - one holding a NUL or a control byte other than TAB, CR and LF, as the
// waveforms' prefixes do - comes back byte for byte followed by one LF, so the client reads
// it by its length. An empty answer (none came) is a bare LF, so no client waits for ever.

#include <QByteArray>

namespace ScpiAnswer {

bool isQuery(const QByteArray &command);
bool isBinary(const QByteArray &answer);
// The bytes that go back to the client for a query's answer.
QByteArray framed(const QByteArray &answer);

} // namespace ScpiAnswer
