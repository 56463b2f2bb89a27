// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// References A and B kept between runs: written and read back alike, in the data folder
// XDG_DATA_HOME names, and every damaged file refused as a whole with its reason.

#include "analysis/referencestore.h"

#include "scratchfolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace Analysis;

namespace {

ReferenceTrace made(const QString &name, int channel, int samples)
{
    ReferenceTrace r;
    r.name = name;
    r.channel = channel;
    r.voltsPerDivision = 0.5;
    r.sampleInterval = 4e-6;
    r.firstSampleTime = -1.2e-3;
    r.takenAt = QDateTime(QDate(2026, 3, 4), QTime(14, 3, 7, 250), QTimeZone(3600));
    for (int i = 0; i < samples; ++i)
        r.volts.push_back(0.04 * (i % 50) - 1.0 + 1e-7 * i);
    return r;
}

// A good file's JSON with one change made by `edit`.
QByteArray edited(const std::function<void(QJsonObject &a)> &edit)
{
    ReferenceStore::Slots kept;
    kept[0].reference = made(QStringLiteral("A"), 1, 600);
    QJsonObject root = QJsonDocument::fromJson(ReferenceStore::toJson(kept)).object();
    QJsonObject references = root.value(QStringLiteral("references")).toObject();
    QJsonObject a = references.value(QStringLiteral("A")).toObject();
    QJsonObject reference = a.value(QStringLiteral("reference")).toObject();
    edit(reference);
    a.insert(QStringLiteral("reference"), reference);
    references.insert(QStringLiteral("A"), a);
    root.insert(QStringLiteral("references"), references);
    return QJsonDocument(root).toJson();
}

} // namespace

class ReferenceStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        ScratchFolder scratch;
        const QString data = scratch.freshFolder(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", data.toUtf8());
        const QString path = ReferenceStore::defaultPath();
        QVERIFY2(path.startsWith(data + QLatin1Char('/')) &&
                     path.endsWith(QLatin1String("/references.json")),
                 qPrintable(path));

        ReferenceStore::Slots kept;
        kept[0].reference = made(QStringLiteral("A"), 2, 600);
        kept[0].shown = true;
        kept[1].shown = false;
        QString why;
        QVERIFY2(ReferenceStore::save(path, kept, &why), qPrintable(why));
        const ReferenceStore::Slots back = ReferenceStore::load(path, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY2(back[0].reference, "reference A was lost");
        const ReferenceTrace &a = *back[0].reference;
        const ReferenceTrace &expected = *kept[0].reference;
        QCOMPARE(a.name, QStringLiteral("A"));
        QCOMPARE(a.channel, 2);
        QCOMPARE(a.voltsPerDivision, expected.voltsPerDivision);
        QCOMPARE(a.sampleInterval, expected.sampleInterval);
        QCOMPARE(a.firstSampleTime, expected.firstSampleTime);
        QCOMPARE(a.takenAt, expected.takenAt);
        QVERIFY2(a.volts == expected.volts, "the samples changed on the way");
        QVERIFY(back[0].shown);
        QVERIFY2(!back[1].reference, "reference B came from nowhere");
        QVERIFY2(!back[1].shown, "B's hidden switch was lost");
    }

    void missingFileIsNoReferenceAndNoWarning()
    {
        ScratchFolder scratch;
        QString why;
        const ReferenceStore::Slots back = ReferenceStore::load(
            scratch.freshFolder(QStringLiteral("none")) + QStringLiteral("/references.json"), &why);
        QVERIFY(!back[0].reference && !back[1].reference);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void damagedFilesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        const auto set = [](const char *key, const QJsonValue &value) {
            return edited([=](QJsonObject &r) { r.insert(QLatin1String(key), value); });
        };
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"refer") << "not JSON";
        QTest::newRow("an array") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("version 2")
            << QByteArray("{\"version\": 2, \"references\": {}}") << "not version 1";
        QTest::newRow("no version") << QByteArray("{\"references\": {}}") << "not version 1";
        QTest::newRow("no references") << QByteArray("{\"version\": 1}") << "no references";
        QTest::newRow("slot not an object")
            << QByteArray("{\"version\": 1, \"references\": {\"A\": 3}}") << "not an object";
        QTest::newRow("shown a text")
            << QByteArray("{\"version\": 1, \"references\": {\"B\": {\"shown\": \"yes\"}}}")
            << "shown is not";
        QTest::newRow("channel 3") << set("channel", 3) << "channel";
        QTest::newRow("channel a text") << set("channel", QStringLiteral("1")) << "channel";
        QTest::newRow("scale zero") << set("voltsPerDivision", 0) << "voltsPerDivision";
        QTest::newRow("scale negative") << set("voltsPerDivision", -1) << "voltsPerDivision";
        QTest::newRow("scale huge") << set("voltsPerDivision", 1e300) << "voltsPerDivision";
        QTest::newRow("interval missing")
            << edited([](QJsonObject &r) { r.remove(QStringLiteral("sampleInterval")); })
            << "sampleInterval";
        QTest::newRow("first time a text")
            << set("firstSampleTime", QStringLiteral("0")) << "firstSampleTime";
        QTest::newRow("time not a time")
            << set("takenAt", QStringLiteral("yesterday")) << "takenAt";
        QTest::newRow("volts not a list") << set("volts", 3) << "volts";
        QTest::newRow("one sample") << set("volts", QJsonArray{1.0}) << "samples";
        QTest::newRow("a sample a text")
            << set("volts", QJsonArray{1.0, QStringLiteral("2"), 3.0}) << "finite";
        QTest::newRow("a sample null")
            << set("volts", QJsonArray{1.0, QJsonValue(), 3.0}) << "finite";
        QTest::newRow("a sample huge") << set("volts", QJsonArray{1.0, 1e300}) << "finite";
        QJsonArray tooMany;
        for (int i = 0; i <= int(ReferenceStore::kMaxSamples); ++i)
            tooMany.append(0.0);
        QTest::newRow("too many samples") << set("volts", tooMany) << "samples";
        QTest::newRow("too large")
            << QByteArray(ReferenceStore::kMaxFileSize + 1, ' ') << "larger than";
    }
    void damagedFilesAreIgnored()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QString why;
        QVERIFY2(!ReferenceStore::fromJson(json, &why), "a damaged file was read");
        QVERIFY2(why.contains(reason),
                 qPrintable(QStringLiteral("said \"%1\", not \"%2\"").arg(why, reason)));
        // Loaded from a file, it is two empty slots and the same reason.
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("bad")) + QStringLiteral("/references.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        QString loadWhy;
        const ReferenceStore::Slots back = ReferenceStore::load(path, &loadWhy);
        QVERIFY2(!back[0].reference && !back[1].reference, "a damaged file gave a reference");
        QVERIFY2(loadWhy.contains(reason), qPrintable(loadWhy));
    }
};

QTEST_MAIN(ReferenceStoreTest)
#include "tst_referencestore.moc"
