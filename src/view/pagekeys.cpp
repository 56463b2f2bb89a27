// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/pagekeys.h"

#include <QShortcut>
#include <QToolBox>

namespace {

// The keyboard goes to the page's first control in the tab order, so Tab walks on from there.
void focusFirstControl(QWidget *page)
{
    for (QWidget *next = page->nextInFocusChain(); next && next != page;
         next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
            next->isVisibleTo(page) && next->isEnabled()) {
            next->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

} // namespace

void addPageKeys(QToolBox *pages, QWidget *window)
{
    for (int i = 0; i < pages->count() && i < 9; ++i) {
        auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), window);
        key->setObjectName(QStringLiteral("pageKey%1").arg(i + 1));
        QObject::connect(key, &QShortcut::activated, pages, [pages, i] {
            pages->setCurrentIndex(i);
            focusFirstControl(pages->widget(i));
        });
    }
}
