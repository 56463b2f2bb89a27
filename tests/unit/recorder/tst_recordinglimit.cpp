// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The largest size or longest time of a recording as the user writes it: what reads, what
// does not, and the text it is written back as.

#include "recorder/recordinglimit.h"

#include <QTest>

// Runs RecordingLimit::parse and RecordingLimit::text over tables of inputs. An accepted text must
// give a byte count or a time in milliseconds with the other field 0, and must be written back in
// a normal form that may differ from what was typed. A refused text must give no limit and a
// message holding the expected words. QtTest feeds each test from the slot of the same name ending
// in _data, and QFETCH finds the columns by name, so names and types must agree on both sides.
class RecordingLimitTest : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("writtenBack");
        const qint64 gibi = qint64(1) << 30;
        QTest::newRow("empty") << "" << qint64(0) << qint64(0) << "";
        QTest::newRow("blanks") << "  " << qint64(0) << qint64(0) << "";
        QTest::newRow("2GiB") << "2GiB" << 2 * gibi << qint64(0) << "2GiB";
        QTest::newRow("2 gib") << "2 gib" << 2 * gibi << qint64(0) << "2GiB";
        QTest::newRow("500MB") << "500MB" << qint64(500'000'000) << qint64(0) << "500MB";
        // 1'000'000'000 bytes are exactly 1 GB, so the larger unit is written. The 500MB above is
        // half a GB and keeps its unit.
        QTest::newRow("1000MB") << "1000MB" << qint64(1'000'000'000) << qint64(0) << "1GB";
        QTest::newRow("1024KiB") << "1024KiB" << (qint64(1) << 20) << qint64(0) << "1MiB";
        QTest::newRow("bare bytes") << "4096" << qint64(4096) << qint64(0) << "4KiB";
        QTest::newRow("8h") << "8h" << qint64(0) << qint64(8 * 3600 * 1000) << "8h";
        // 5'400'000 ms are one and a half hours, so minutes stay; the next row's 7'200'000 ms are
        // exactly 2 h.
        QTest::newRow("90min") << "90min" << qint64(0) << qint64(90 * 60 * 1000) << "90min";
        QTest::newRow("120min") << "120min" << qint64(0) << qint64(2 * 3600 * 1000) << "2h";
        QTest::newRow("30s") << " 30 s " << qint64(0) << qint64(30'000) << "30s";
        QTest::newRow("2d") << "2d" << qint64(0) << qint64(2 * 24 * 3600 * 1000) << "2d";
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        QFETCH(qint64, ms);
        QFETCH(QString, writtenBack);
        QString why;
        const std::optional<RecordingLimit::Limit> limit = RecordingLimit::parse(text, &why);
        QVERIFY2(limit, qPrintable(why));
        QCOMPARE(limit->maxBytes, bytes);
        QCOMPARE(limit->maxDurationMs, ms);
        QCOMPARE(RecordingLimit::text(*limit), writtenBack);
        // Ties isNone() to the text: the blank rows are the ones written back as nothing.
        QCOMPARE(limit->isNone(), writtenBack.isEmpty());
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        const QString notALimit = QStringLiteral(" is no size or time");
        QTest::newRow("no number") << "GiB" << notALimit;
        QTest::newRow("unknown unit") << "2XB" << notALimit;
        QTest::newRow("negative") << "-5h" << notALimit;
        QTest::newRow("fraction") << "1.5h" << notALimit;
        QTest::newRow("two limits") << "2GiB 8h" << notALimit;
        // Zero reads as a size, so it gets a message of its own; the way to write no limit is an
        // empty text.
        QTest::newRow("zero") << "0MB" << QStringLiteral("would stop the recording at once");
        // Past what 64 bits hold, rather than a limit wrapped round to a small one.
        QTest::newRow("too large") << "999999999999999TiB" << notALimit;
    }
    void refuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        QString error;
        QVERIFY2(!RecordingLimit::parse(text, &error), qPrintable(text));
        QVERIFY2(error.contains(why), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(RecordingLimitTest)
#include "tst_recordinglimit.moc"
