// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Help in place: every control of every page says what it sets, and the commands its tooltip
// names are the commands the page really sends.

#include "windowharness.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBox>

#include <algorithm>

class TooltipsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasATooltip()
    {
        WindowHarness harness;
        auto *toolBox = harness.widget<QToolBox>(QStringLiteral("toolBox"));
        int controls = 0;
        for (int page = 0; page < toolBox->count(); ++page) {
            for (QWidget *child : toolBox->widget(page)->findChildren<QWidget *>()) {
                if (child->parentWidget() != toolBox->widget(page))
                    continue;
                if (!(qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child) ||
                      qobject_cast<QAbstractSlider *>(child) ||
                      qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QLineEdit *>(child) ||
                      qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QLCDNumber *>(child)))
                    continue;
                ++controls;
                QVERIFY2(child->toolTip().size() > 20, qPrintable(child->objectName()));
                // What it sends, or that it sends nothing.
                QVERIFY2(child->toolTip().contains(QLatin1String("send")) ||
                             child->toolTip().contains(QLatin1String("Send")),
                         qPrintable(child->objectName()));
            }
        }
        // "Read settings from instrument", "Spectrum...", "Print...", "Record..." and
        // "Frequency Response..." on MISC
        QCOMPARE(controls, 52);
    }

    // Each APPLY's tooltip (and its accessible description) names exactly the commands it will
    // send, as it stands, and each setting of its page names the command that carries it.
    void tooltipsNameTheCommandsSent_data()
    {
        QTest::addColumn<QString>("apply");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("CH1") << "btnApplyVertCh1"
                             << QStringList{"cbCh1On",    "cbCh1Coupling", "cbCH1Probe",
                                            "cbCh1Scale", "sldCh1Offset",  "cbCh1Inverse"};
        QTest::newRow("CH2") << "btnApplyVertCh2"
                             << QStringList{"cbCh2On",    "cbCh2Coupling", "cbCH2Probe",
                                            "cbCh2Scale", "sldCh2Offset",  "cbCh2Inverse"};
        QTest::newRow("Horizontal") << "btnApplyHoriz" << QStringList{"cbHorScale", "sldHorOffset"};
        QTest::newRow("Trigger") << "btnTriggerApply"
                                 << QStringList{"cbTrigSource", "cbTrigCoupling", "cbTrigMode",
                                                "cbTrigSlope", "slTriggerLevel"};
        QTest::newRow("Generator")
            << "btnGenApply" << QStringList{"cbGenActive", "cbGenFunction", "sbAmplitude",
                                            "sbGenFreq",   "sbGenOffset",   "sbGenPWidth"};
    }

    void tooltipsNameTheCommandsSent()
    {
        QFETCH(QString, apply);
        QFETCH(QStringList, settings);

        WindowHarness harness;
        harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
        harness.chooseStartValues();
        harness.clearCommands();
        auto *button = harness.widget<QPushButton>(apply);
        button->click();
        QVERIFY(harness.waitForLinkIdle());
        const QStringList sent = harness.commands();
        QCOMPARE(sent.size(), settings.size());
        // The tooltip lists the very commands, arguments and order included.
        QCOMPARE(button->toolTip().section(QStringLiteral(": "), 1).split(QStringLiteral(", ")),
                 sent);
        QCOMPARE(button->accessibleDescription(), button->toolTip());
        for (const QString &setting : settings) {
            const QString tip = harness.widget<QWidget>(setting)->toolTip();
            const QString command =
                tip.section(QStringLiteral(" - sends "), 1).section(QLatin1Char(' '), 0, 0);
            const bool named =
                std::any_of(sent.cbegin(), sent.cend(), [&command](const QString &c) {
                    return c.section(QLatin1Char(' '), 0, 0) == command;
                });
            QVERIFY2(named, qPrintable(setting + QStringLiteral(": ") + tip));
        }
    }
};

QTEST_MAIN(TooltipsTest)
#include "tst_tooltips.moc"
