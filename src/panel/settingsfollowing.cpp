// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/settingsfollowing.h"

#include "link/instrumentlink.h"
#include "pages/instrumentpages.h"
#include "pages/pagefollower.h"
#include "pages/settingsreadback.h"
#include "refresh/refreshfeed.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>

SettingsFollowing::SettingsFollowing(InstrumentLink *link, RefreshFeed *feed, QWidget *form,
                                     QAction *readAction, QAbstractButton *readButton)
    : QObject(form), m_form(form), m_pages(new PageFollower(this))
{
    connect(feed, &RefreshFeed::refreshed, m_pages, &PageFollower::showInstrument);
    m_readBack = new SettingsReadBack(
        m_pages,
        [this, link](const QByteArray &query, const SettingsReadBack::Answered &answered) {
            link->submit({query}, m_readBack, [answered](const InstrumentLink::Outcome &done) {
                answered(done.answer(0));
            });
        },
        this);
    bindInstrumentPages(*m_pages, *m_readBack, *form);
    m_readBack->restart();
    connect(feed, &RefreshFeed::refreshed, m_readBack, &SettingsReadBack::refreshed);
    // A replugged instrument may be another one, or changed while it was away.
    connect(feed, &RefreshFeed::linkRestored, m_readBack, &SettingsReadBack::restart);

    readAction->setToolTip(readButton->toolTip());
    connect(readAction, &QAction::triggered, this, &SettingsFollowing::readFromInstrument);
    connect(readButton, &QAbstractButton::clicked, this, &SettingsFollowing::readFromInstrument);
}

void SettingsFollowing::readFromInstrument()
{
    if (m_pages->pendingCount() > 0) {
        const auto choice = QMessageBox::question(
            m_form, tr("Read settings from instrument"),
            tr("The pages hold %n change(s) not applied yet. Reading the settings from the "
               "instrument replaces them. Read the settings anyway?",
               nullptr, m_pages->pendingCount()));
        if (choice != QMessageBox::Yes)
            return;
    }
    m_pages->dropPending();
    m_readBack->restart();
}
