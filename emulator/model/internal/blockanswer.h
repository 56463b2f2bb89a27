// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The layout of the instrument's block answers (screen header and waveforms): a 4-byte
// little-endian length, then that many bytes.

#include "screentrace.h"

#include <QByteArray>

namespace emu {

QByteArray blockAnswer(const QByteArray &payload);
// 604 bytes: the length 600, then the samples as signed bytes from left to right.
QByteArray waveformAnswer(const Trace &trace);

} // namespace emu
