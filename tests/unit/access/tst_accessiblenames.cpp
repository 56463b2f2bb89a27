// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What a screen reader announces for a control: its text, or its label's, read without the
// mnemonic marks and the colon the eye sees.

#include "access/accessiblenames.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void namesAreReadWithoutMnemonics_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("a mnemonic") << QStringLiteral("&Save") << QStringLiteral("Save");
        QTest::newRow("mid-word") << QStringLiteral("Ex&port CSV") << QStringLiteral("Export CSV");
        QTest::newRow("a doubled mark is one '&'")
            << QStringLiteral("Save && Quit") << QStringLiteral("Save & Quit");
        QTest::newRow("'&' then a mnemonic") << QStringLiteral("R&&&D") << QStringLiteral("R&D");
        QTest::newRow("a mark at the end") << QStringLiteral("Level&") << QStringLiteral("Level");
        QTest::newRow("the colon and blanks")
            << QStringLiteral("  &Frequency: ") << QStringLiteral("Frequency");
        QTest::newRow("other scripts")
            << QStringLiteral("Ä&ußere µ:") << QStringLiteral("Äußere µ");
    }
    void namesAreReadWithoutMnemonics()
    {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QWidget root;
        auto *layout = new QHBoxLayout(&root);
        auto *button = new QPushButton(shown);
        auto *check = new QCheckBox(shown);
        auto *label = new QLabel(shown);
        auto *edit = new QLineEdit;
        label->setBuddy(edit);
        for (QWidget *widget : {static_cast<QWidget *>(button), static_cast<QWidget *>(check),
                                static_cast<QWidget *>(label), static_cast<QWidget *>(edit)})
            layout->addWidget(widget);

        QCOMPARE(AccessibleNames::nameControls(&root), 3);
        QCOMPARE(button->accessibleName(), spoken);
        QCOMPARE(check->accessibleName(), spoken);
        QCOMPARE(edit->accessibleName(), spoken);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
