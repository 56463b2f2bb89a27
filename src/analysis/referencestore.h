// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/referencetrace.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// References A and B kept between runs: a small JSON file of their own in the user's data
// folder, never in the settings file (thousands of numbers are no setting). Written whole
// or not at all; read as a file from outside: bounded, every field checked, a bad one
// ignored as a whole.
namespace ReferenceStore {

inline constexpr int kVersion = 1;
inline constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxSamples = 100000;

struct Slot
{
    std::optional<Analysis::ReferenceTrace> reference;
    bool shown = true;
};
using Slots = std::array<Slot, 2>; // A, B

QByteArray toJson(const Slots &kept);
// None, with the reason in `why`, for anything that is not a whole file of this version.
std::optional<Slots> fromJson(const QByteArray &json, QString *why = nullptr);

// `references.json` in QStandardPaths::AppDataLocation.
QString defaultPath();
// Whole or not at all (QSaveFile); false with the reason in `why`.
bool save(const QString &path, const Slots &kept, QString *why = nullptr);
// A missing file is two empty slots, silently; a bad one too, with the reason in `why`.
Slots load(const QString &path, QString *why = nullptr);

} // namespace ReferenceStore
