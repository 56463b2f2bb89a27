// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/xywindow.h"
#include "ui_xywindow.h"

#include "analysis/trace.h"
#include "analysis/xyplot.h"
#include "measure/engineeringnotation.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "settings/settings.h"

// Feeds the XY plot from the refresh feed while the window is visible. Each refresh goes to
// draw(), which converts both channels and either adds the pair to the plot or shows why it
// cannot. Refreshes that arrive while the window is hidden are skipped, and showEvent() catches up
// with the feed's last one. updateMark() runs on liveness and pause changes, on showing, and from
// draw() around past refreshes. The liveness watch and the scheduler may be null; the feed is used
// unchecked.
XyWindow::XyWindow(RefreshFeed *feed, LivenessWatch *liveness, RefreshScheduler *scheduler,
                   QWidget *parent)
    : QWidget(parent, Qt::Tool), ui(new Ui::XyWindow), m_feed(feed), m_liveness(liveness),
      m_scheduler(scheduler)
{
    ui->setupUi(this);
    hide();
    bool ok = false;
    const int kept = Settings::value(Settings::Keys::Xy::persistence()).toInt(&ok);
    // A kept value that is not a number or lies outside the spin box's range is ignored, and the
    // box keeps its own default.
    if (ok && kept >= ui->sbPersistence->minimum() && kept <= ui->sbPersistence->maximum())
        ui->sbPersistence->setValue(kept);
    // The signal is connected only below, so the plot must be given the starting value by hand; in
    // return, restoring it does not write the setting back.
    ui->plot->setPersistence(ui->sbPersistence->value());
    connect(ui->sbPersistence, &QSpinBox::valueChanged, this, [this](int refreshes) {
        ui->plot->setPersistence(refreshes);
        Settings::setValue(Settings::Keys::Xy::persistence(), refreshes);
    });
    connect(m_feed, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
        if (isVisible())
            draw(snapshot);
    });
    if (m_liveness)
        connect(m_liveness, &LivenessWatch::changed, this, &XyWindow::updateMark);
    if (m_scheduler)
        connect(m_scheduler, &RefreshScheduler::pausedChanged, this, &XyWindow::updateMark);
    updateMark();
}

XyWindow::~XyWindow()
{
    // Frees only the struct of pointers; the widgets are children of this window and go with it.
    delete ui;
}

XyPlot *XyWindow::plot() const
{
    return ui->plot;
}

void XyWindow::open()
{
    show();
    raise();
    activateWindow();
}

void XyWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateMark();
    // The feed has no last snapshot until a first refresh has come, so it is tested before it is
    // dereferenced.
    if (m_feed->last())
        draw(*m_feed->last());
    else
        ui->plot->clear(tr("Waiting for the first picture"));
}

void XyWindow::draw(const CycleSnapshot &snapshot)
{
    const ScreenHeader &h = snapshot.header;
    // No offset is passed for either channel, so the voltages keep the vertical positions set on
    // the instrument, and moving a channel moves the picture.
    const Analysis::Trace x = Analysis::channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale);
    const Analysis::Trace y = Analysis::channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale);
    // A point needs both voltages, so one missing channel is enough to empty the plot, older
    // refreshes included. If both are missing, both reasons are shown, one per line.
    if (!x.valid() || !y.valid()) {
        QStringList reasons;
        if (!x.valid())
            reasons << QStringLiteral("CH1: ") + Analysis::reasonDisplayText(x.reason);
        if (!y.valid())
            reasons << QStringLiteral("CH2: ") + Analysis::reasonDisplayText(y.reason);
        ui->plot->clear(reasons.join(QLatin1Char('\n')));
        ui->lblScales->clear();
        return;
    }
    // A refresh from before stands alone: the persistence shows refreshes as they came.
    if (m_feed->showsPast() || m_showedPast)
        ui->plot->clear(QString());
    // The mark carries the time of a past refresh, so it is renewed for each of them, and once
    // more on the first live refresh to take it off. `m_showedPast` still describes the previous
    // refresh here, so it may be updated only after these tests.
    if (m_feed->showsPast() || m_showedPast != m_feed->showsPast())
        updateMark();
    m_showedPast = m_feed->showsPast();
    ui->plot->addRefresh(x.values, y.values, x.perDivision, y.perDivision);
    ui->lblScales->setText(
        tr("CH1 %1/div across, CH2 %2/div up")
            .arg(Measure::engineeringText(x.perDivision, QStringLiteral("V"), locale()),
                 Measure::engineeringText(y.perDivision, QStringLiteral("V"), locale())));
}

void XyWindow::updateMark()
{
    // The first state that applies wins: a past refresh hides the pause, and a pause hides
    // staleness. With none of them the empty text removes the mark.
    if (m_feed->showsPast() && m_feed->last())
        //: Over the XY plot while a refresh from before is shown; %1 is its time.
        ui->plot->setMark(
            tr("History %1 - not live")
                .arg(m_feed->last()->receivedAt.toString(QStringLiteral("HH:mm:ss.zzz"))));
    else if (m_scheduler && m_scheduler->isPaused())
        ui->plot->setMark(tr("Paused"));
    else if (m_liveness && m_liveness->isStale())
        ui->plot->setMark(m_liveness->title() + QStringLiteral(" - ") + m_liveness->note());
    else
        ui->plot->setMark(QString());
}
