// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The one way a recording's file is opened, from the command line (--open FILE) and from
// "Open Recording..." alike. Pure: Qt Core.

#include "viewer/recordedframes.h"

#include <QString>

#include <memory>

namespace RecordingOpener {

// The refreshes of the recording at `path`; null with *error (when given) saying why in a
// sentence for the user that names the file.
std::unique_ptr<RecordedFrames> open(const QString &path, QString *error);

} // namespace RecordingOpener
