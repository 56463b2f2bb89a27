// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What a screen reader and a keyboard user meet: every control that takes the keyboard in the
// main window and the tool windows has a name (and its tooltip as description); the display
// says what it shows and keeps saying it; APPLY names its waiting changes; a time base change
// and its APPLY with keys alone reach the instrument.

#include "analysis/spectrumwindow.h"
#include "analysis/xywindow.h"
#include "measurewindow/measurementswindow.h"
#include "response/frequencyresponsewindow.h"
#include "windowharness.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBox>

namespace {

QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

// Every control of a window that takes the keyboard, and those of them without a name (by
// their object name and class); the named count goes to the log for the figures.
struct Coverage
{
    int focusable = 0;
    QStringList unnamed;
    QStringList undescribed;
};

Coverage coverage(QWidget *window)
{
    Coverage result;
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Each window's own controls (the tool windows are children of the main window).
        if (control->focusPolicy() == Qt::NoFocus || control->window() != window)
            continue;
        ++result.focusable;
        const QString who = control->objectName() + QLatin1Char('(') +
                            QString::fromLatin1(control->metaObject()->className()) +
                            QStringLiteral(" in ") + control->parentWidget()->objectName() +
                            QLatin1Char(')');
        if (control->accessibleName().trimmed().isEmpty() ||
            accessibleText(control, QAccessible::Name).trimmed().isEmpty())
            result.unnamed << who;
        // Where a tooltip says more, a screen reader reads it as the description.
        if (!control->toolTip().isEmpty() &&
            accessibleText(control, QAccessible::Description).isEmpty())
            result.undescribed << who;
    }
    return result;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // The main window (every page, whichever is open) and the Measurements, Spectrum, XY and
    // Frequency Response windows, each once built.
    void everyFocusableControlHasAName()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget *windows[] = {&window, window.findChild<MeasurementsWindow *>(),
                              window.findChild<SpectrumWindow *>(), window.findChild<XyWindow *>(),
                              window.findChild<FrequencyResponseWindow *>()};
        int focusable = 0, named = 0;
        for (QWidget *each : windows) {
            QVERIFY2(each, "a tool window was not built by its shortcut");
            const Coverage found = coverage(each);
            QVERIFY2(found.unnamed.isEmpty(),
                     qPrintable(each->objectName() + QStringLiteral(": no name: ") +
                                found.unnamed.join(QStringLiteral(", "))));
            QVERIFY2(found.undescribed.isEmpty(),
                     qPrintable(each->objectName() + QStringLiteral(": no description: ") +
                                found.undescribed.join(QStringLiteral(", "))));
            qInfo("%s: %d of %d focusable controls named", qPrintable(each->objectName()),
                  found.focusable - int(found.unnamed.size()), found.focusable);
            focusable += found.focusable;
            named += found.focusable - int(found.unnamed.size());
        }
        qInfo("all windows: %d of %d focusable controls named", named, focusable);
        QVERIFY(focusable > 60);
    }

    // The display's description: nothing yet, then what the picture shows, then why it is
    // not live once the cable is pulled.
    void displayDescriptionFollowsThePicture()
    {
        WindowHarness harness;
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        QCOMPARE(accessibleText(label, QAccessible::Name), QStringLiteral("Instrument screen"));
        QCOMPARE(label->accessibleDescription(), QStringLiteral("No picture yet."));
        harness.refreshFast();
        QTRY_VERIFY_WITH_TIMEOUT(label->accessibleDescription().startsWith(QStringLiteral("Live.")),
                                 10000);
        QVERIFY2(label->accessibleDescription().contains(QStringLiteral("Time base ")) &&
                     label->accessibleDescription().contains(QStringLiteral("CH1: ")),
                 qPrintable(label->accessibleDescription()));
        QCOMPARE(accessibleText(label, QAccessible::Description), label->accessibleDescription());

        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(
            label->accessibleDescription().startsWith(QStringLiteral("Not live: ")), 10000);
        harness.instrument().plug();
        QTRY_VERIFY_WITH_TIMEOUT(label->accessibleDescription().startsWith(QStringLiteral("Live.")),
                                 15000);
    }

    // APPLY's name carries the count its text shows, in words.
    void applyNamesItsPendingChanges()
    {
        WindowHarness harness;
        auto *apply = harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"));
        QCOMPARE(apply->accessibleName(), QStringLiteral("Horizontal APPLY"));
        auto *scale = harness.widget<QComboBox>(QStringLiteral("cbHorScale"));
        scale->setCurrentIndex(scale->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(apply->accessibleName(), QStringLiteral("Horizontal APPLY (1 pending)"));
        QCOMPARE(accessibleText(apply, QAccessible::Name), apply->accessibleName());
        apply->click();
        QCOMPARE(apply->accessibleName(), QStringLiteral("Horizontal APPLY"));
    }

    // The style sheet's focus mark: a control with the keyboard shows it; with the keyboard
    // nowhere on the page, the window looks exactly as without the rule.
    void focusMarkShowsOnlyWhereTheKeyboardIs()
    {
        QFile file(QStringLiteral(":/img/style.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());
        const qsizetype focusRules = sheet.indexOf(QStringLiteral("/* ---- Keyboard focus"));
        QVERIFY2(focusRules > 0, "the style sheet has no focus rules");
        const QString withoutFocusRules = sheet.left(focusRules);

        WindowHarness harness;
        MainWindow &window = harness.window();
        qApp->setStyleSheet(sheet);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        harness.widget<QToolBox>(QStringLiteral("toolBox"))->setCurrentIndex(1);
        auto *apply = harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"));
        auto *scale = harness.widget<QComboBox>(QStringLiteral("cbHorScale"));
        const auto look = [](QWidget *widget) { return widget->grab().toImage(); };

        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage applyPlain = look(apply);
        const QImage scalePlain = look(scale);
        apply->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(apply->hasFocus());
        QVERIFY2(look(apply) != applyPlain, "APPLY with the keyboard shows no mark");
        scale->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(scale->hasFocus());
        QVERIFY2(look(scale) != scalePlain, "the time base list with the keyboard shows no mark");
        QCOMPARE(look(apply), applyPlain);

        scale->clearFocus();
        const QImage page = look(scale->parentWidget());
        qApp->setStyleSheet(withoutFocusRules);
        const QImage pageWithoutRules = look(scale->parentWidget());
        qApp->setStyleSheet(QString());
        QVERIFY2(page == pageWithoutRules, "the focus rules change the look of an unfocused page");
    }

    // Keys alone: Alt+2 opens the Horizontal page with the keyboard on its time base, Down
    // picks the next one, Tab walks to APPLY, Space presses it; the command reaches the
    // instrument.
    void keyboardAloneChangesTheTimeBase()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(harness.waitForReadBack(), "the read-back of settings did not end");
        auto *scale = harness.widget<QComboBox>(QStringLiteral("cbHorScale"));
        auto *apply = harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"));

        QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(scale));
        const int before = scale->currentIndex();
        QTest::keyClick(QApplication::focusWidget(),
                        scale->currentIndex() + 1 < scale->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(scale->currentIndex() != before);
        const QString chosen = scale->currentText();
        QStringList walked;
        for (int step = 0; step < 10 && QApplication::focusWidget() != apply; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QVERIFY2(QApplication::focusWidget() == apply,
                 qPrintable(QStringLiteral("Tab walked ") + walked.join(QStringLiteral(", "))));
        harness.clearCommands();
        QTest::keyClick(apply, Qt::Key_Space);
        QTRY_VERIFY2(harness.sentCommands().contains(QStringLiteral(":HORIzontal:SCALe ") + chosen),
                     qPrintable(harness.sentCommands().join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
