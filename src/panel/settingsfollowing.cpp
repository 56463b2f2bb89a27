// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "panel/settingsfollowing.h"

#include "link/instrumentlink.h"
#include "pages/instrumentpages.h"
#include "pages/pagefollower.h"
#include "pages/pagemapping.h"
#include "pages/settingsreadback.h"
#include "refresh/refreshfeed.h"
#include "state/instrumentsettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBox>

namespace {

// How long the outcome of a read-back the user asked for stays in the status bar.
constexpr int kOutcomeShownMs = 5000;

// The read-back's line along the bottom of the pages, over them.
void placeAlongTheBottom(QLabel *line)
{
    const QWidget *pages = line->parentWidget();
    const int height = line->sizeHint().height();
    line->setGeometry(0, pages->height() - height, pages->width(), height);
}

// Keeps the line there whatever the pages' size.
class ProgressPlacer : public QObject
{
public:
    ProgressPlacer(QLabel *line, QWidget *pages) : QObject(line), m_line(line)
    {
        pages->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            placeAlongTheBottom(m_line);
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_line;
};

} // namespace

SettingsFollowing::SettingsFollowing(InstrumentLink *link, RefreshFeed *feed, QWidget *form,
                                     QAction *readAction, QAbstractButton *readButton)
    : QObject(form), m_form(form)
{
    // Settings leave as one job of the link; a repeat of a page still waiting to go out (APPLY
    // pressed again while the instrument is slow) goes out once. The link tells who listens
    // (the statistics start afresh) once they have gone out.
    m_settings = new InstrumentSettings(
        [this, link](const QList<QByteArray> &commands) {
            link->submitCommands(
                commands, InstrumentLink::Sender::Pages, this,
                [](const InstrumentLink::Outcome &) {}, InstrumentLink::Repeat::Drop);
        },
        this);
    m_pages = new PageFollower(m_settings, this);
    connect(feed, &RefreshFeed::refreshed, m_pages, &PageFollower::showInstrument);
    m_readBack = new SettingsReadBack(
        m_pages,
        [this, link](const QList<QByteArray> &queries, const SettingsReadBack::Answered &answered) {
            link->submitQueries(queries, m_readBack,
                                [answered](const InstrumentLink::Outcome &done) {
                                    QList<QByteArray> answers;
                                    for (const InstrumentLink::Exchange &exchange : done.exchanges)
                                        answers << exchange.answer;
                                    answered(answers);
                                });
        },
        this);
    bindInstrumentPages(*m_pages, *form);
    m_readBack->restart();
    connect(feed, &RefreshFeed::refreshed, m_readBack, &SettingsReadBack::refreshed);
    // A replugged instrument may be another one, or changed while it was away.
    connect(feed, &RefreshFeed::linkRestored, m_readBack, &SettingsReadBack::restart);

    auto *pagesArea = form->findChild<QToolBox *>(QStringLiteral("toolBox"));
    m_statusBar = form->findChild<QStatusBar *>(QStringLiteral("statusBar"));
    if (pagesArea) {
        m_progress = new QLabel(pagesArea);
        m_progress->setObjectName(QStringLiteral("readBackProgress"));
        m_progress->setAlignment(Qt::AlignCenter);
        m_progress->setAutoFillBackground(true);
        m_progress->setMargin(4);
        m_progress->hide();
        new ProgressPlacer(m_progress, pagesArea);
    }
    connect(m_readBack, &SettingsReadBack::progress, this, &SettingsFollowing::showProgress);
    connect(m_readBack, &SettingsReadBack::finished, this, &SettingsFollowing::reportOutcome);

    readAction->setToolTip(readButton->toolTip());
    connect(readAction, &QAction::triggered, this, &SettingsFollowing::readFromInstrument);
    connect(readButton, &QAbstractButton::clicked, this, &SettingsFollowing::readFromInstrument);
}

void SettingsFollowing::apply(SettingTable::Page page)
{
    m_settings->applyPage(page);
}

void SettingsFollowing::readFromInstrument()
{
    if (m_settings->pendingCount() > 0) {
        const auto choice = QMessageBox::question(
            m_form, tr("Read settings from instrument"),
            tr("The pages hold %n change(s) not applied yet. Reading the settings from the "
               "instrument replaces them. Read the settings anyway?",
               nullptr, m_settings->pendingCount()));
        if (choice != QMessageBox::Yes)
            return;
    }
    m_settings->dropPending();
    m_reportOutcome = true;
    m_readBack->restart();
}

std::optional<double> SettingsFollowing::instrumentChannelOffset(int channel) const
{
    const SettingTable::Id id =
        channel == 1 ? SettingTable::Id::Ch1Offset : SettingTable::Id::Ch2Offset;
    if (m_settings->state(id) != InstrumentSettings::State::Known)
        return std::nullopt;
    return PageMapping::readNumber(m_settings->instrument(id)->text);
}

void SettingsFollowing::showProgress(int done, int total)
{
    if (!m_progress)
        return;
    if (total <= 0) {
        m_progress->hide();
        return;
    }
    m_progress->setText(tr("Reading settings from the instrument: %1 of %2").arg(done).arg(total));
    placeAlongTheBottom(m_progress);
    m_progress->show();
    m_progress->raise();
}

void SettingsFollowing::reportOutcome(int notReported)
{
    if (!m_reportOutcome || !m_statusBar)
        return;
    m_reportOutcome = false;
    QString outcome = tr("Settings read from the instrument");
    if (notReported == 1)
        outcome = tr("1 setting not reported");
    else if (notReported > 1)
        outcome = tr("%1 settings not reported").arg(notReported);
    m_statusBar->showMessage(outcome, kOutcomeShownMs);
}
