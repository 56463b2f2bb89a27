// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "identity/larkvaneversion.h"

#include <QLatin1StringView>

// Who the program says it is: set once at start-up and shown in the status-bar banner.
namespace AppIdentity {
inline constexpr QLatin1StringView kOrganisationName{"Tormesk"};
inline constexpr QLatin1StringView kOrganisationDomain{"tormesk.com"};
inline constexpr QLatin1StringView kApplicationName{"Larkvane"};
inline constexpr QLatin1StringView kApplicationVersion{"v" LARKVANE_VERSION};
inline constexpr QLatin1StringView kWebAddress{"www.tormesk.com"};
// The desktop entry's id (its .desktop file, icon and AppStream metadata are named after it).
inline constexpr QLatin1StringView kDesktopId{"com.tormesk.Larkvane"};
} // namespace AppIdentity
