// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

class LivenessWatch;
class QObject;
class QWidget;
class RefreshFeed;

// Whether the picture is live, with its marks over the display: the stale mark with its reason
// while the picture is stale, and the "waiting for the first picture" mark until the first
// good refresh.
namespace LivenessMarks {

// The watch of feed's refreshes (a child of parent), its marks drawn over display.
LivenessWatch *watch(RefreshFeed *feed, QWidget *display, QObject *parent);

} // namespace LivenessMarks
