// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "access/displaydescriber.h"

#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"

#include <QWidget>

DisplayDescriber::DisplayDescriber(QWidget *display, const RefreshFeed *feed,
                                   const LivenessWatch *liveness, const RefreshScheduler *scheduler)
    : QObject(display), m_display(display), m_liveness(liveness)
{
    m_display->setAccessibleName(tr("Instrument screen"));
    connect(feed, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
        m_state.header = snapshot.header;
        update();
    });
    connect(liveness, &LivenessWatch::changed, this, [this] {
        m_state.staleReason = m_liveness->isStale() ? m_liveness->note() : QString();
        update();
    });
    connect(scheduler, &RefreshScheduler::pausedChanged, this, [this](bool paused) {
        m_state.paused = paused;
        update();
    });
    update();
}

void DisplayDescriber::setHistory(const QString &mark)
{
    m_state.history = mark;
    update();
}

void DisplayDescriber::update()
{
    QString text = displayDescription(m_state);
    if (text == m_text)
        return;
    m_text = std::move(text);
    // The setter sends QAccessible::DescriptionChanged to an assistive technology that
    // listens (none is told while none is active).
    m_display->setAccessibleDescription(m_text);
}
