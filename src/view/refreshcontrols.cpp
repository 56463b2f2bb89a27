// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/refreshcontrols.h"

#include "refresh/livenesswatch.h"
#include "refresh/picturerate.h"
#include "refresh/refreshscheduler.h"
#include "settings/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

// Keeps the widgets in step by letting the scheduler hold the pace and the pause. A rate picked in
// the menu becomes the drop-down list's index, and the list's change goes through choose() to the
// scheduler and back to the menu's check mark. A pause goes to the scheduler first, and its
// pausedChanged sets the button and the action. The status bar shows the scheduler's achieved rate
// until followPictures() is called, and from then on the picture rate or, while stale, a running
// count of seconds.
RefreshControls::RefreshControls(RefreshScheduler *scheduler, QComboBox *rates, QPushButton *pause,
                                 QStatusBar *statusBar, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_rates(rates), m_pause(pause)
{
    // The menu's entries carry the drop-down list's texts, in its order.
    auto *menu = new QMenu(rates->window());
    menu->setObjectName(QStringLiteral("refreshRateMenu"));
    menu->setTitle(tr("Refresh Rate"));
    m_rateMenuAction = menu->menuAction();
    m_rateGroup = new QActionGroup(this);
    m_rateGroup->setExclusive(true);
    for (int i = 0; i < rates->count(); ++i) {
        QAction *rate = menu->addAction(rates->itemText(i));
        rate->setCheckable(true);
        rate->setData(i);
        m_rateGroup->addAction(rate);
        // Only the list is set here; its currentIndexChanged does the rest. QAction emits
        // triggered for a user's choice and not for setChecked(), so choose() checking an entry
        // does not lead back here.
        connect(rate, &QAction::triggered, this, [this, i] { m_rates->setCurrentIndex(i); });
    }

    // The tab puts "Space" in the menu's shortcut column as text only; the key itself works
    // through the QShortcut made in addPauseKey().
    m_pauseAction = new QAction(tr("Pause") + QStringLiteral("\tSpace"), this);
    m_pauseAction->setObjectName(QStringLiteral("actionPause"));
    m_pauseAction->setCheckable(true);

    m_rateLabel = new QLabel(statusBar);
    m_rateLabel->setObjectName(QStringLiteral("achievedRateLabel"));
    m_rateLabel->setToolTip(tr("Refreshes of the live screen per second, as measured"));
    statusBar->addPermanentWidget(m_rateLabel);
    showRate(0.0);

    // The kept rate, before the first refresh; an unknown value counts as none.
    bool known = false;
    const int kept = Settings::value(Settings::Keys::Display::refreshInterval()).toInt(&known);
    // An interval not in kRates gives the index one past its end: with five rates that is 5, which
    // a list of five entries turns down below.
    const int keptIndex = known ? int(std::find(RefreshScheduler::kRates.begin(),
                                                RefreshScheduler::kRates.end(), kept) -
                                      RefreshScheduler::kRates.begin())
                                : -1;
    if (keptIndex >= 0 && keptIndex < rates->count())
        rates->setCurrentIndex(keptIndex);
    // Called directly because the list's signal is not connected yet: the scheduler gets its
    // interval even if the index did not change, and restoring the rate writes no setting.
    choose(rates->currentIndex());

    connect(rates, &QComboBox::currentIndexChanged, this, [this](int index) {
        choose(index);
        // The interval in force is stored, not the index; after an index that choose() turns down,
        // the earlier interval is written again.
        Settings::setValue(Settings::Keys::Display::refreshInterval(), m_scheduler->interval());
    });
    connect(pause, &QPushButton::toggled, m_scheduler, &RefreshScheduler::setPaused);
    connect(m_pauseAction, &QAction::toggled, m_scheduler, &RefreshScheduler::setPaused);
    // toggled is emitted only when the checked state changes, which ends the round trip: a click
    // checks the button and pauses the scheduler, this handler checks the action, and a further
    // call finds both already checked.
    connect(m_scheduler, &RefreshScheduler::pausedChanged, this, [this](bool paused) {
        m_pause->setChecked(paused);
        // The button names what a click does next.
        m_pause->setText(paused ? tr("Resume") : tr("Pause"));
        m_pauseAction->setChecked(paused);
        if (m_pictures)
            showPictures();
        else
            showRate(0.0);
    });
    connect(m_scheduler, &RefreshScheduler::achievedRateChanged, this, &RefreshControls::showRate);
}

void RefreshControls::addPauseKey(QWidget *display, Qt::ShortcutContext context)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_Space), display);
    key->setObjectName(QStringLiteral("pauseKey"));
    key->setContext(context);
    connect(key, &QShortcut::activated, m_pauseAction, &QAction::toggle);
}

QString RefreshControls::rateText(double refreshesPerSecond, bool paused)
{
    if (paused)
        return tr("Paused");
    if (refreshesPerSecond <= 0.0)
        return tr("- refreshes/s");
    return tr("%1 refreshes/s").arg(QLocale().toString(refreshesPerSecond, 'f', 1));
}

QString RefreshControls::staleText(qint64 msWithoutPicture)
{
    // Whole seconds, rounded down, with a negative time taken as 0: 1999 ms reads as 1 s.
    return tr("no picture for %1 s").arg(std::max<qint64>(0, msWithoutPicture) / 1000);
}

// To be called once: each call makes another PictureRate and ticker, and the connections of the
// earlier ones stay.
void RefreshControls::followPictures(const RefreshFeed *feed, const LivenessWatch *liveness)
{
    m_liveness = liveness;
    m_pictures = new PictureRate(this);
    m_pictures->watch(feed);
    m_rateLabel->setToolTip(tr("New pictures of the live screen per second, as measured: a "
                               "refresh that drew no picture is not counted"));
    // The refreshes the scheduler starts are no longer what the label shows.
    disconnect(m_scheduler, &RefreshScheduler::achievedRateChanged, this,
               &RefreshControls::showRate);
    connect(m_pictures, &PictureRate::changed, this, &RefreshControls::showPictures);
    // A new pace, a pause or its end: the rate is measured anew.
    connect(m_scheduler, &RefreshScheduler::intervalChanged, m_pictures, &PictureRate::restart);
    connect(m_scheduler, &RefreshScheduler::pausedChanged, m_pictures, &PictureRate::restart);
    m_staleTicker = new QTimer(this);
    // Often enough that the count of seconds is never a second behind.
    m_staleTicker->setInterval(250);
    connect(m_staleTicker, &QTimer::timeout, this, &RefreshControls::showPictures);
    connect(liveness, &LivenessWatch::changed, this, [this] {
        // The pictures after a stale stretch are counted from the first of them.
        if (m_liveness->isStale())
            m_pictures->restart();
        showPictures();
    });
    showPictures();
}

void RefreshControls::showPictures()
{
    // The pause outranks staleness: while paused the text is "Paused" and the ticker stops.
    const bool stale = m_liveness->isStale() && !m_scheduler->isPaused();
    // Started only when idle, since start() on a running QTimer begins its interval anew.
    if (stale && !m_staleTicker->isActive())
        m_staleTicker->start();
    else if (!stale)
        m_staleTicker->stop();
    showRateText(stale ? staleText(m_pictures->msSincePicture())
                       : rateText(m_pictures->rate(), m_scheduler->isPaused()));
}

void RefreshControls::choose(int index)
{
    // A combo box reports -1 when nothing is selected; the scheduler and the menu then stay as
    // they were.
    if (index < 0 || index >= int(RefreshScheduler::kRates.size()))
        return;
    m_scheduler->setInterval(RefreshScheduler::kRates.at(index));
    // The constructor added one entry per list item in the same order, so the index finds its
    // match, and the exclusive group unchecks the previous one.
    m_rateGroup->actions().at(index)->setChecked(true);
}

void RefreshControls::showRate(double refreshesPerSecond)
{
    showRateText(rateText(refreshesPerSecond, m_scheduler->isPaused()));
}

void RefreshControls::showRateText(const QString &text)
{
    // Each refresh brings the rate again, mostly the same: a label set anew would lay out the
    // status bar and repaint for nothing.
    if (m_rateLabel->text() != text)
        m_rateLabel->setText(text);
}
