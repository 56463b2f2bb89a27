// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The refreshes kept in memory: a kept refresh reads back as it was read live, serials keep
// naming the same refresh while the oldest fall off, the same header shares one block, and the
// memory counted follows what is kept. The mark's words, with their ages.

#include "history/historymarktext.h"
#include "history/refreshhistory.h"
#include "instrumentmodel.h"
#include "refresh/refreshcycle.h"

#include <QTest>

namespace {

// One refresh of the emulated instrument, read as the live view reads it; its CH1 trace is
// marked with the time, so that no two refreshes are alike.
CycleSnapshot refreshOf(emu::InstrumentModel &model, const QDateTime &at)
{
    QList<QByteArray> answers;
    for (const QByteArray &query : RefreshCycle::commands())
        answers << model.handleCommand(query).data;
    answers[2][4 + int(at.toMSecsSinceEpoch() % 600)] = char(at.toMSecsSinceEpoch() % 100 + 1);
    const auto snapshot =
        RefreshCycle::read(answers, QStringLiteral("Maker,Model,SN1,V1"), at).snapshot;
    if (!snapshot)
        qFatal("the emulated instrument's answers failed the size check");
    return *snapshot;
}

bool sameRefresh(const CycleSnapshot &a, const CycleSnapshot &b)
{
    return a.headerAnswer == b.headerAnswer && a.offsetAnswer == b.offsetAnswer &&
           a.data1 == b.data1 && a.data2 == b.data2 && a.identity == b.identity &&
           a.receivedAt == b.receivedAt && a.hoffset == b.hoffset &&
           a.hoffsetReported == b.hoffsetReported && a.header.scale == b.header.scale &&
           a.header.ch1Scale == b.header.ch1Scale && a.header.triggerLevel == b.header.triggerLevel;
}

const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1'797'000'000'000);

} // namespace

class RefreshHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void aKeptRefreshReadsBackAsItWasReadLive()
    {
        emu::InstrumentModel model;
        RefreshHistory history;
        QList<CycleSnapshot> live;
        for (int i = 0; i < 5; ++i) {
            live << refreshOf(model, kStart.addMSecs(100 * i));
            history.append(live.last());
        }
        for (int i = 0; i < live.size(); ++i) {
            const std::optional<CycleSnapshot> kept = history.snapshot(history.firstSerial() + i);
            QVERIFY2(kept, qPrintable(QStringLiteral("refresh %1 not kept").arg(i)));
            QVERIFY2(sameRefresh(*kept, live.at(i)),
                     qPrintable(QStringLiteral("refresh %1 reads back otherwise").arg(i)));
            QCOMPARE(history.time(history.firstSerial() + i), live.at(i).receivedAt);
        }
        // The traces of two refreshes differ, so the check above could tell them apart.
        QVERIFY(live.at(0).data1 != live.at(1).data1);
    }

    void serialsNameTheSameRefreshWhileTheOldestFallOff()
    {
        emu::InstrumentModel model;
        RefreshHistory history(RefreshHistory::kMinCapacity);
        QList<qint64> serials;
        QList<CycleSnapshot> live;
        for (int i = 0; i < RefreshHistory::kMinCapacity + 30; ++i) {
            live << refreshOf(model, kStart.addMSecs(100 * i));
            serials << history.append(live.last());
        }
        QCOMPARE(history.size(), RefreshHistory::kMinCapacity);
        QCOMPARE(history.lastSerial(), serials.last());
        QCOMPARE(history.firstSerial(), serials.at(30));
        QVERIFY2(!history.contains(serials.at(29)), "a refresh past the capacity is still kept");
        QVERIFY(!history.snapshot(serials.at(29)));
        QVERIFY(!history.time(serials.at(0)).isValid());
        QVERIFY(!history.snapshot(history.lastSerial() + 1));
        for (int i : {30, 75, RefreshHistory::kMinCapacity + 29})
            QVERIFY2(sameRefresh(*history.snapshot(serials.at(i)), live.at(i)),
                     qPrintable(QStringLiteral("serial %1 names another refresh").arg(i)));
    }

    void capacityStaysWithinItsBounds_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        QTest::newRow("below") << 5 << RefreshHistory::kMinCapacity;
        QTest::newRow("negative") << -1 << RefreshHistory::kMinCapacity;
        QTest::newRow("within") << 5000 << 5000;
        QTest::newRow("above") << 10'000'000 << RefreshHistory::kMaxCapacity;
    }
    void capacityStaysWithinItsBounds()
    {
        QFETCH(int, asked);
        QFETCH(int, kept);
        RefreshHistory history;
        history.setCapacity(asked);
        QCOMPARE(history.capacity(), kept);
        QCOMPARE(RefreshHistory(asked).capacity(), kept);
    }

    void loweringTheCapacityDropsTheOldest()
    {
        emu::InstrumentModel model;
        RefreshHistory history(300);
        for (int i = 0; i < 300; ++i)
            history.append(refreshOf(model, kStart.addMSecs(i)));
        const qsizetype before = history.bytesUsed();
        history.setCapacity(120);
        QCOMPARE(history.size(), 120);
        QCOMPARE(history.lastSerial(), 299);
        QVERIFY2(history.bytesUsed() < before / 2,
                 qPrintable(QStringLiteral("%1 bytes of %2 still counted")
                                .arg(history.bytesUsed())
                                .arg(before)));
    }

    // The header rarely changes: kept once while it stays, counted again where it changes, and
    // still counted once the refresh that brought it has fallen off.
    void theSameHeaderIsKeptOnce()
    {
        emu::InstrumentModel model;
        RefreshHistory history(RefreshHistory::kMinCapacity);
        const CycleSnapshot first = refreshOf(model, kStart);
        history.append(first);
        const qsizetype one = history.bytesUsed();
        history.append(refreshOf(model, kStart.addMSecs(1)));
        const qsizetype perRefresh = history.bytesUsed() - one;
        QVERIFY2(perRefresh < one - first.headerAnswer.size(),
                 qPrintable(QStringLiteral("a refresh with the same header costs %1 bytes, the "
                                           "first %2 with a %3-byte header")
                                .arg(perRefresh)
                                .arg(one)
                                .arg(first.headerAnswer.size())));
        // Every refresh of a full history costs the same, the header counted once throughout.
        for (int i = 2; i < 3 * RefreshHistory::kMinCapacity; ++i)
            history.append(refreshOf(model, kStart.addMSecs(i)));
        // (Blocks of the same size may differ in their spare room by a few bytes.)
        const qsizetype expected = one + perRefresh * (RefreshHistory::kMinCapacity - 1);
        QVERIFY2(qAbs(history.bytesUsed() - expected) <= 16 * RefreshHistory::kMinCapacity,
                 qPrintable(QStringLiteral("%1 bytes counted for a full history, %2 expected")
                                .arg(history.bytesUsed())
                                .arg(expected)));
        // The header as the first kept refresh holds it.
        QCOMPARE(history.snapshot(history.firstSerial())->headerAnswer, first.headerAnswer);
    }

    void settingsAreSharedUntilTheyChange()
    {
        emu::InstrumentModel model;
        RefreshHistory history;
        auto before = std::make_shared<const InstrumentSettings::Snapshot>();
        const qint64 a = history.append(refreshOf(model, kStart), before);
        const qint64 b = history.append(refreshOf(model, kStart.addMSecs(1)), before);
        const qint64 c = history.append(refreshOf(model, kStart.addMSecs(2)));
        QCOMPARE(history.settings(a).get(), before.get());
        QCOMPARE(history.settings(b).get(), before.get());
        QVERIFY(!history.settings(c));
    }

    void theMarkSaysWhenAndHowLongAgo_data()
    {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<QString>("age");
        QTest::newRow("now") << qint64(0) << QStringLiteral("0 s");
        QTest::newRow("37 s") << qint64(37'900) << QStringLiteral("37 s");
        QTest::newRow("a minute") << qint64(60'000) << QStringLiteral("1 min 0 s");
        QTest::newRow("4 min 12 s") << qint64(252'400) << QStringLiteral("4 min 12 s");
        QTest::newRow("2 h 5 min") << qint64(7'500'000) << QStringLiteral("2 h 5 min");
        // A clock set back between the refresh and now.
        QTest::newRow("to come") << qint64(-5000) << QStringLiteral("0 s");
    }
    void theMarkSaysWhenAndHowLongAgo()
    {
        QFETCH(qint64, agoMs);
        QFETCH(QString, age);
        const QDateTime shown(QDate(2026, 12, 18), QTime(14, 3, 7, 412));
        QCOMPARE(HistoryMarkText::mark(shown, shown.addMSecs(agoMs)),
                 QStringLiteral("History 14:03:07.412 - %1 ago - not live").arg(age));
    }
};

QTEST_GUILESS_MAIN(RefreshHistoryTest)
#include "tst_refreshhistory.moc"
