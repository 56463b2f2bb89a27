// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "history/historycontrols.h"

#include "access/displaydescriber.h"
#include "history/historybrowser.h"
#include "history/historymarktext.h"
#include "screen/historyscreenoverlay.h"
#include "settings/settings.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

HistoryControls::HistoryControls(HistoryBrowser *browser, const Parts &parts)
    : QObject(parts.window), m_browser(browser), m_parts(parts)
{
    QMainWindow *window = parts.window;
    bool ok = false;
    const int kept = Settings::value(Settings::Keys::Display::refreshesKept()).toInt(&ok);
    browser->history().setCapacity(ok ? kept : RefreshHistory::kDefaultCapacity);
    const auto makeAction = [this, window](const char *name, const QString &text,
                                           const QKeySequence &key) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        window->addAction(action); // the keys work anywhere in the window
        return action;
    };
    m_back = makeAction("actionHistoryBack", tr("Back One Refresh"),
                        QKeySequence(Qt::ALT | Qt::Key_Left));
    m_forward = makeAction("actionHistoryForward", tr("Forward One Refresh"),
                           QKeySequence(Qt::ALT | Qt::Key_Right));
    m_live =
        makeAction("actionHistoryLive", tr("Back to Live"), QKeySequence(Qt::ALT | Qt::Key_End));
    connect(m_back, &QAction::triggered, browser, &HistoryBrowser::back);
    connect(m_forward, &QAction::triggered, browser, &HistoryBrowser::forward);
    connect(m_live, &QAction::triggered, browser, &HistoryBrowser::goLive);

    // The bar under the display, in the window's own grid below the display and the pages.
    m_bar = new QWidget(window->centralWidget());
    m_bar->setObjectName(QStringLiteral("historyBar"));
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_slider = new QSlider(Qt::Horizontal, m_bar);
    m_slider->setObjectName(QStringLiteral("historySlider"));
    m_slider->setAccessibleName(tr("Refresh shown"));
    m_slider->setPageStep(10);
    m_slider->setToolTip(tr("The refreshes kept, oldest at the left: drag to show one from "
                            "before (Alt+Left, Alt+Right)"));
    m_time = new QLabel(m_bar);
    m_time->setObjectName(QStringLiteral("historyTime"));
    auto *live = new QToolButton(m_bar);
    live->setDefaultAction(m_live);
    live->setObjectName(QStringLiteral("btnHistoryLive"));
    m_live->setToolTip(tr("Show the instrument's latest refresh again (Alt+End)"));
    m_time->setToolTip(tr("When the refresh shown came from the instrument"));
    row->addWidget(m_time);
    row->addWidget(m_slider, 1);
    row->addWidget(live);
    if (auto *grid = qobject_cast<QGridLayout *>(window->centralWidget()->layout()))
        grid->addWidget(m_bar, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    m_bar->hide();
    connect(m_slider, &QSlider::valueChanged, this, &HistoryControls::followSlider);

    m_position = new QLabel(parts.statusBar);
    m_position->setObjectName(QStringLiteral("historyPosition"));
    parts.statusBar->addWidget(m_position);
    m_position->hide();

    m_marks.append(new HistoryScreenOverlay(parts.display));
    m_ageTimer.setInterval(1000);
    connect(&m_ageTimer, &QTimer::timeout, this, &HistoryControls::updateMark);

    connect(browser, &HistoryBrowser::positionChanged, this, &HistoryControls::follow);
    connect(browser, &HistoryBrowser::kept, this, [this] {
        if (m_browser->isLive())
            updateActions();
        else
            follow();
    });
    follow();
}

void HistoryControls::setDescriber(DisplayDescriber *describer)
{
    m_parts.describer = describer;
    updateMark();
}

void HistoryControls::markOver(QWidget *picture)
{
    auto *mark = new HistoryScreenOverlay(picture);
    m_marks.append(mark);
    if (!m_browser->isLive())
        mark->setText(HistoryMarkText::mark(m_browser->history().time(m_browser->shownSerial()),
                                            QDateTime::currentDateTime()));
    QWidget *view = picture->window();
    if (view != m_parts.window)
        view->addActions(actions());
}

void HistoryControls::follow()
{
    const RefreshHistory &history = m_browser->history();
    const bool live = m_browser->isLive();
    updateActions();
    m_bar->setVisible(!live);
    m_position->setVisible(!live);
    if (live) {
        m_ageTimer.stop();
    } else {
        m_settingSlider = true;
        m_slider->setRange(0, history.size() - 1);
        m_slider->setValue(int(m_browser->shownSerial() - history.firstSerial()));
        m_settingSlider = false;
        m_time->setText(history.time(m_browser->shownSerial())
                            .toLocalTime()
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        m_position->setText(HistoryMarkText::position(m_browser->refreshesBack(), history.size()));
        if (!m_ageTimer.isActive())
            m_ageTimer.start();
    }
    updateMark();
}

void HistoryControls::updateActions()
{
    const RefreshHistory &history = m_browser->history();
    const bool live = m_browser->isLive();
    // From live, back needs a refresh before the latest.
    m_back->setEnabled(live ? history.size() > 1
                            : m_browser->shownSerial() > history.firstSerial());
    m_forward->setEnabled(!live);
    m_live->setEnabled(!live);
}

void HistoryControls::updateMark()
{
    const QString text =
        m_browser->isLive()
            ? QString()
            : HistoryMarkText::mark(m_browser->history().time(m_browser->shownSerial()),
                                    QDateTime::currentDateTime());
    for (const QPointer<HistoryScreenOverlay> &mark : std::as_const(m_marks)) {
        if (mark)
            mark->setText(text);
    }
    if (m_parts.describer)
        m_parts.describer->setHistory(text);
}

void HistoryControls::followSlider(int value)
{
    if (m_settingSlider)
        return;
    const RefreshHistory &history = m_browser->history();
    m_browser->show(history.firstSerial() + value);
}
