// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class InstrumentLink;
class QStatusBar;
class RefreshFeed;
class StatusBanner;

// The link's loss and return in the window: the status bar's connection sign, the feed's
// linkLost and linkRestored, and after a replug the banner's new identity.
namespace ConnectionFollowing {

void follow(InstrumentLink *link, RefreshFeed *feed, StatusBanner *banner, QStatusBar *statusBar);

} // namespace ConnectionFollowing
