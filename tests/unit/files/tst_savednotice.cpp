// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The status bar's word after a save: the file's name kept, a long folder shortened in the
// middle.

#include "files/savednotice.h"

#include <QTest>

class TestSavedNotice : public QObject
{
    Q_OBJECT

private slots:
    void savedNoticeKeepsTheFileNameAndShortensTheMiddle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("notice");
        QTest::newRow("short: whole")
            << "/home/ann/Pictures/a.png" << 60 << "Saved /home/ann/Pictures/a.png";
        QTest::newRow("exactly the limit") << "/home/ann/b.png" << 15 << "Saved /home/ann/b.png";
        QTest::newRow("folder shortened")
            << "/home/ann/Pictures/screens/larkvane/larkvane-20261217-143005.png" << 40
            << "Saved /home...ane/larkvane-20261217-143005.png";
        QTest::newRow("name alone too long")
            << "/tmp/a-very-long-file-name-of-the-screen.png" << 20 << "Saved .../a-very-...en.png";
    }

    void savedNoticeKeepsTheFileNameAndShortensTheMiddle()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, notice);
        const QString text = savedNotice(path, max);
        QCOMPARE(text, notice);
        QVERIFY(text.size() <= 6 + max);
    }
};

QTEST_MAIN(TestSavedNotice)
#include "tst_savednotice.moc"
