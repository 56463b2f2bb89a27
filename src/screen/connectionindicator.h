// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The status bar's word on the link, beside the identification banner: hidden while the
// instrument is connected, "Disconnected" in a warning colour while it is gone.

#include <QLabel>

class ConnectionIndicator : public QLabel
{
    Q_OBJECT

public:
    explicit ConnectionIndicator(QWidget *parent = nullptr);

    void showConnected(bool connected);
};
