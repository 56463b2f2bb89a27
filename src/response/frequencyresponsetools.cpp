// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/frequencyresponsetools.h"

#include "access/accessiblenames.h"
#include "link/instrumentlink.h"
#include "pages/pagefollower.h"
#include "refresh/refreshfeed.h"
#include "response/frequencyresponsewindow.h"
#include "response/frequencysweep.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"

#include "response/responsecsv.h"
#include "response/responsecsvfile.h"

#include <QAction>
#include <QDateTime>
#include <QEventLoop>
#include <QKeySequence>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

FrequencyResponseTools::FrequencyResponseTools(const Wiring &wiring)
    : QObject(wiring.window), m_wiring(wiring)
{
    m_action = new QAction(tr("Frequency Response..."), this);
    m_action->setObjectName(QStringLiteral("actionFrequencyResponse"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    m_action->setToolTip(tr("Sweep the generator and plot gain and phase against frequency"));
    wiring.window->addAction(m_action);
    connect(m_action, &QAction::triggered, this, &FrequencyResponseTools::open);
    if (wiring.button)
        connect(wiring.button, &QPushButton::clicked, this, &FrequencyResponseTools::open);
}

void FrequencyResponseTools::open()
{
    if (!m_responseWindow) {
        FrequencySweep::Instrument instrument;
        instrument.link = m_wiring.link;
        instrument.feed = m_wiring.liveFeed;
        instrument.settings = m_wiring.settings;
        instrument.scheduler = m_wiring.scheduler;
        // The answers go through the pages, as the read-back's do: the fields show them too.
        PageFollower *pages = m_wiring.pages;
        InstrumentLink *link = m_wiring.link;
        instrument.readBack = [pages, link](const QList<SettingTable::Id> &ids, QObject *context,
                                            std::function<void()> done) {
            QList<QByteArray> queries;
            for (const SettingTable::Id id : ids)
                queries << SettingTable::query(SettingTable::row(id));
            link->submitQueries(
                queries, context, [pages, ids, done](const InstrumentLink::Outcome &outcome) {
                    for (qsizetype i = 0; i < ids.size(); ++i) {
                        const QByteArray answer = outcome.answer(i);
                        if (answer.trimmed().isEmpty())
                            pages->markUnknown(ids.at(i));
                        else
                            pages->showAnswer(ids.at(i), QString::fromLatin1(answer));
                    }
                    done();
                });
        };
        m_sweep = new FrequencySweep(instrument, this);
        m_responseWindow = new FrequencyResponseWindow(m_sweep, m_wiring.identity, m_wiring.window);
        new WindowGeometryKeeper(m_responseWindow, Settings::frequencyResponseWindowGroup());
        AccessibleNames::nameControls(m_responseWindow);
    }
    m_responseWindow->open();
}

void FrequencyResponseTools::sweepFromStart(const SweepPlan::Settings &settings,
                                            const QString &csvPath)
{
    open();
    m_responseWindow->setSweepSettings(settings);
    if (!csvPath.isEmpty()) {
        const QDateTime startedAt = QDateTime::currentDateTime();
        connect(
            m_sweep, &FrequencySweep::finished, this,
            [this, csvPath, startedAt](bool complete, const QString &reason) {
                ResponseCsv::Head head;
                head.identity = m_wiring.identity ? m_wiring.identity() : QString();
                head.startedAt = startedAt;
                head.settings = m_sweep->settings();
                head.incomplete = complete ? QString() : reason;
                QString error;
                if (!ResponseCsvFile::save(csvPath, ResponseCsv::write(head, m_sweep->points()),
                                           &error))
                    std::fputs(qPrintable(QStringLiteral("larkvane: ") + error + QLatin1Char('\n')),
                               stderr);
            },
            Qt::SingleShotConnection);
    }
    // The command line is the user's consent; the sweep waits for the first picture.
    if (m_wiring.liveFeed->last()) {
        m_responseWindow->startSweep();
        return;
    }
    connect(
        m_wiring.liveFeed, &RefreshFeed::refreshed, m_responseWindow,
        [this] { m_responseWindow->startSweep(); }, Qt::SingleShotConnection);
}

void FrequencyResponseTools::finishBeforeClose()
{
    if (!m_sweep || !m_sweep->isRunning())
        return;
    m_sweep->cancel();
    // The restore is queued behind whatever the link still has to do; an empty job after it
    // says when all of it has gone out.
    QEventLoop sent;
    m_wiring.link->submit({}, &sent, [&sent](const InstrumentLink::Outcome &) { sent.quit(); });
    QTimer::singleShot(kCloseWaitMs, &sent, &QEventLoop::quit);
    sent.exec();
}
