// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/pagekeys.h"

#include <QShortcut>
#include <QToolBox>

void addPageKeys(QToolBox *pages, QWidget *window)
{
    for (int i = 0; i < pages->count() && i < 9; ++i) {
        auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), window);
        key->setObjectName(QStringLiteral("pageKey%1").arg(i + 1));
        QObject::connect(key, &QShortcut::activated, pages,
                         [pages, i] { pages->setCurrentIndex(i); });
    }
}
