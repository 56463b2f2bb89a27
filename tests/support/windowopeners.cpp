// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "windowopeners.h"

#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBox>

namespace {

// The MISC page's place in the tool box.
constexpr int kMiscPage = 4;

// Opens the display's menu and, once it is up, triggers `entry` in it.
bool openByMenu(WindowHarness &harness, const QString &entry, QString *why, QStringList *entries)
{
    QStringList shown;
    bool found = false;
    bool seen = false;
    // The menu runs a loop of its own inside the event sent below: it is looked for from a
    // timer of that loop, until it is up or a deadline passes.
    QTimer look;
    look.setInterval(10);
    QElapsedTimer since;
    since.start();
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (since.elapsed() > 3000)
                look.stop();
            return;
        }
        look.stop();
        seen = true;
        for (QAction *action : menu->actions()) {
            shown << (action->isSeparator() ? QStringLiteral("--") : action->text());
            if (!found && action->text().section(QLatin1Char('\t'), 0, 0) == entry) {
                found = true;
                action->trigger();
            }
        }
        menu->close();
    });
    look.start();
    auto *label = harness.widget<QLabel>(QStringLiteral("label"));
    const QPoint centre = label->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, label->mapToGlobal(centre));
    QApplication::sendEvent(label, &event);
    // A menu shown without a loop of its own is closed by the timer on its next look.
    QTest::qWaitFor([&] { return !look.isActive(); }, 5000);
    if (entries)
        *entries = shown;
    if (!seen)
        *why = QStringLiteral("the display's menu did not open");
    else if (!found)
        *why = QStringLiteral("no \"%1\" in the display's menu: %2").arg(entry, shown.join(", "));
    return found;
}

} // namespace

void addOpenerRows(const OpenerControls &controls)
{
    QTest::addColumn<Opener>("opener");
    QTest::newRow(qPrintable(controls.shortcut.toString())) << Opener::Shortcut;
    QTest::newRow("display's context menu") << Opener::Menu;
    QTest::newRow("MISC page's button") << Opener::Button;
}

bool openBy(WindowHarness &harness, Opener opener, const OpenerControls &controls, QString *why,
            QStringList *menuEntries)
{
    switch (opener) {
    case Opener::Shortcut:
        harness.widget<QWidget>(QStringLiteral("cbCh1Scale"))->setFocus();
        QTest::keySequence(&harness.window(), controls.shortcut);
        return true;
    case Opener::Menu:
        return openByMenu(harness, controls.menuEntry, why, menuEntries);
    case Opener::Button:
        break;
    }
    harness.widget<QToolBox>(QStringLiteral("toolBox"))->setCurrentIndex(kMiscPage);
    auto *button = harness.widget<QPushButton>(controls.buttonName);
    if (!button) {
        *why = QStringLiteral("no %1 on the MISC page").arg(controls.buttonName);
        return false;
    }
    if (!QTest::qWaitFor([button] { return button->isVisible(); }, 3000)) {
        *why = QStringLiteral("%1 never showed").arg(controls.buttonName);
        return false;
    }
    if (button->text() != controls.buttonText) {
        *why = QStringLiteral("%1 reads \"%2\", not \"%3\"")
                   .arg(controls.buttonName, button->text(), controls.buttonText);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
