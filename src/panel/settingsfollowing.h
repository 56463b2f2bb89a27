// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/settingtable.h"

#include <QObject>

#include <optional>

class InstrumentLink;
class InstrumentSettings;
class PageFollower;
class QAbstractButton;
class QAction;
class QLabel;
class QStatusBar;
class QWidget;
class RefreshFeed;
class SettingsReadBack;

// The settings pages following the instrument, through one model of what it has: each field
// the screen header reports moves on each good refresh; the others are read back after the
// first good refresh and again after a replug, and stay unknown until they are known. A
// page's APPLY sends that page's known values from the model. The form's "Read settings from
// instrument" (button and action) reads them all again and says how it went in the status
// bar; while a read-back runs, a line over the pages counts it.
class SettingsFollowing : public QObject
{
    Q_OBJECT

public:
    // form: the window whose page fields are bound, found by their names.
    SettingsFollowing(InstrumentLink *link, RefreshFeed *feed, QWidget *form, QAction *readAction,
                      QAbstractButton *readButton);

    InstrumentSettings *settings() const { return m_settings; }
    PageFollower *pages() const { return m_pages; }
    SettingsReadBack *readBack() const { return m_readBack; }

    // A page's APPLY: its known or chosen values as one job, in their order.
    void apply(SettingTable::Page page);
    // The whole read-back again, for settings changed on the instrument's own front panel.
    // Changes on the pages not applied yet would be replaced, so it asks first.
    void readFromInstrument();

    // A channel's (1 or 2) vertical offset in divisions as the instrument has it: known, and
    // not changed on its page since; empty otherwise.
    std::optional<double> instrumentChannelOffset(int channel) const;

private:
    void showProgress(int done, int total);
    void reportOutcome(int notReported);

    QWidget *m_form;
    InstrumentSettings *m_settings;
    PageFollower *m_pages;
    SettingsReadBack *m_readBack;
    QLabel *m_progress = nullptr;
    QStatusBar *m_statusBar = nullptr;
    bool m_reportOutcome = false; // the user asked for this read-back
};
