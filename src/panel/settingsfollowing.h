// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>

class InstrumentLink;
class PageFollower;
class QAbstractButton;
class QAction;
class QWidget;
class RefreshFeed;
class SettingsReadBack;

// The settings pages following the instrument: each field the screen header reports moves on
// each good refresh; the others are read back, one query between two refreshes, after the
// first good refresh and again after a replug, and stay unknown until they are known. The
// form's "Read settings from instrument" (button and action) reads them all again.
class SettingsFollowing : public QObject
{
    Q_OBJECT

public:
    // form: the window whose page fields are bound, found by their names.
    SettingsFollowing(InstrumentLink *link, RefreshFeed *feed, QWidget *form, QAction *readAction,
                      QAbstractButton *readButton);

    PageFollower *pages() const { return m_pages; }
    SettingsReadBack *readBack() const { return m_readBack; }

    // The whole read-back again, for settings changed on the instrument's own front panel.
    // Changes on the pages not applied yet would be replaced, so it asks first.
    void readFromInstrument();

private:
    QWidget *m_form;
    PageFollower *m_pages;
    SettingsReadBack *m_readBack;
};
