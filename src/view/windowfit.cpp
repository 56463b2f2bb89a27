// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/windowfit.h"

#include "instrument/instrumentfacts.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBox>

namespace {
// The pages keep at least this width beside a scaled-down display (the form gives them about
// 600 pixels); they scroll where their controls need more.
constexpr int kLeastPagesWidth = 480;
} // namespace

WindowFit::WindowFit(QMainWindow *window, QLabel *display, QScrollArea *scrollArea)
    : QObject(window), m_window(window), m_display(display),
      m_scrollArea(scrollArea), m_form{window->minimumSize(), window->maximumSize()}
{
    setObjectName(QStringLiteral("windowFit"));
    if (QScreen *screen = window->screen())
        fit(screen->availableGeometry().size());
    window->installEventFilter(this);
}

WindowFit::Limits WindowFit::limitsFor(const QSize &available, const Limits &form)
{
    if (available.width() >= form.minimum.width() && available.height() >= form.minimum.height())
        return form;
    const QSize maximum = form.maximum.boundedTo(available);
    return {form.minimum.boundedTo(maximum), maximum};
}

QSize WindowFit::displaySize(int width, int height)
{
    const QSize picture(Instrument::kScreenWidth, Instrument::kScreenHeight);
    if (width <= 0 || height <= 0)
        return {0, 0};
    return picture.scaled(QSize(width, height).boundedTo(picture), Qt::KeepAspectRatio);
}

void WindowFit::fit(const QSize &available)
{
    const Limits limits = limitsFor(available, m_form);
    if (!m_fitted && limits.minimum == m_form.minimum && limits.maximum == m_form.maximum)
        return; // the screen holds the window: the form stays exactly as it is
    m_fitted = true;

    m_window->setMinimumSize(limits.minimum);
    m_window->setMaximumSize(limits.maximum);
    m_window->resize(limits.maximum);

    // The room the label has: the window less the status bar, the frames, margins and spacing
    // around it, and the pages' narrowest width.
    const QMargins central = m_window->centralWidget()->layout()->contentsMargins();
    QWidget *contents = m_scrollArea->widget();
    const QMargins inner = contents->layout()->contentsMargins();
    const int frames = 2 * m_scrollArea->frameWidth();
    const int statusHeight = m_window->statusBar()->sizeHint().height();
    const int height = limits.maximum.height() - statusHeight - central.top() - central.bottom() -
                       frames - inner.top() - inner.bottom();
    const auto *pages = contents->findChild<QToolBox *>();
    const int pagesWidth = qMax(kLeastPagesWidth, pages ? pages->minimumSizeHint().width() : 0);
    const int width = limits.maximum.width() - central.left() - central.right() - frames -
                      inner.left() - inner.right() - contents->layout()->spacing() - pagesWidth;
    const QSize display = displaySize(width, height);
    m_display->setMinimumSize(display);
    m_display->setMaximumSize(display);

    // The pages reach beyond the window: the scroll area shows the rest.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool WindowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_frameChecked && m_fitted) {
        m_frameChecked = true;
        // Once shown, the window manager's frame is known: the frame, not only the window,
        // has to fit the available area.
        QTimer::singleShot(0, this, [this] {
            QScreen *screen = m_window->screen();
            if (!screen)
                return;
            const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
            const QSize available = screen->availableGeometry().size() - frame;
            if (available != m_window->maximumSize())
                fit(available);
        });
    }
    return QObject::eventFilter(watched, event);
}
