// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Where the trigger level lies on the screen: the header's source and level on that channel's
// scale, offset and inversion, as the instrument draws the channel's trace; and the model
// telling its overlays only when a place moved.

#include "screen/triggerlevelmodel.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using TriggerLevel::Channels;
using TriggerLevel::Place;

Q_DECLARE_METATYPE(std::optional<double>)

class TriggerLevelModelTest : public QObject
{
    Q_OBJECT

private slots:
    void placesTheLevelOnTheChannelsScale_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("ch1Scale");
        QTest::addColumn<QString>("ch2Scale");
        QTest::addColumn<std::optional<double>>("offset"); // of the source channel
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("divisions");

        const std::optional<double> unknown;
        QTest::newRow("CH1 1.20V at 1.0V/div") << "CH1"
                                               << "1.20V"
                                               << "1.0V"
                                               << "5.0V" << unknown << false << 1 << 1.2;
        QTest::newRow("CH2 on its own scale") << "CH2"
                                              << "1.20V"
                                              << "1.0V"
                                              << "500mV" << unknown << false << 2 << 2.4;
        QTest::newRow("millivolts") << "CH1"
                                    << "-500mV"
                                    << "200mV"
                                    << "1.0V" << unknown << false << 1 << -2.5;
        QTest::newRow("offset added")
            << "CH2"
            << "1.0V"
            << "1.0V"
            << "2.00V" << std::optional<double>(-1.5) << false << 2 << -1.0;
        QTest::newRow("inverted: the other way")
            << "CH1"
            << "1.0V"
            << "500mV"
            << "1.0V" << std::optional<double>(1.0) << true << 1 << -1.0;
        QTest::newRow("beyond the screen stays a place") << "CH1"
                                                         << "10.0V"
                                                         << "1.0V"
                                                         << "1.0V" << unknown << false << 1 << 10.0;
        QTest::newRow("lower-case source, blanks")
            << " ch2 "
            << "0.00mV"
            << "1.0V"
            << "1.0V" << std::optional<double>(0.5) << false << 2 << 0.5;
    }

    void placesTheLevelOnTheChannelsScale()
    {
        QFETCH(QString, source);
        QFETCH(QString, level);
        QFETCH(QString, ch1Scale);
        QFETCH(QString, ch2Scale);
        QFETCH(std::optional<double>, offset);
        QFETCH(bool, inverted);
        QFETCH(int, channel);
        QFETCH(double, divisions);

        ScreenHeader header;
        header.ch1Scale = ch1Scale;
        header.ch2Scale = ch2Scale;
        Channels channels;
        channels.offsets[std::size_t(channel - 1)] = offset;
        channels.inverted[std::size_t(channel - 1)] = inverted;
        // The other channel's offset and inversion have nothing to do with it.
        channels.offsets[std::size_t(2 - channel)] = 3.0;
        channels.inverted[std::size_t(2 - channel)] = !inverted;

        const std::optional<Place> place = TriggerLevel::place(header, source, level, channels);
        QVERIFY2(place, qPrintable(QStringLiteral("%1 %2 not placed").arg(source, level)));
        QCOMPARE(place->channel, channel);
        QVERIFY2(
            std::abs(place->divisions - divisions) < 1e-9,
            qPrintable(
                QStringLiteral("at %1 divisions, not %2").arg(place->divisions).arg(divisions)));
        QCOMPARE(place->offsetKnown, offset.has_value());
        QCOMPARE(place->levelText, level.trimmed());
    }

    void nothingIsPlacedWithoutItsTexts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("scale");
        QTest::newRow("external source") << "EXT"
                                         << "1.0V"
                                         << "1.0V";
        QTest::newRow("no source") << ""
                                   << "1.0V"
                                   << "1.0V";
        QTest::newRow("CH3") << "CH3"
                             << "1.0V"
                             << "1.0V";
        QTest::newRow("level not a number") << "CH1"
                                            << "nan V"
                                            << "1.0V";
        QTest::newRow("no level") << "CH1"
                                  << ""
                                  << "1.0V";
        QTest::newRow("scale not readable") << "CH1"
                                            << "1.0V"
                                            << "?";
        QTest::newRow("scale of zero") << "CH1"
                                       << "1.0V"
                                       << "0V";
    }

    void nothingIsPlacedWithoutItsTexts()
    {
        QFETCH(QString, source);
        QFETCH(QString, level);
        QFETCH(QString, scale);
        ScreenHeader header;
        header.ch1Scale = scale;
        header.ch2Scale = scale;
        const std::optional<Place> place = TriggerLevel::place(header, source, level, Channels());
        QVERIFY2(!place,
                 qPrintable(QStringLiteral("placed at %1").arg(place ? place->divisions : 0.0)));
    }

    // The overlays draw again only when a place moved, not on every refresh.
    void theModelSaysOnlyWhatChanged()
    {
        TriggerLevelModel model;
        QSignalSpy changed(&model, &TriggerLevelModel::changed);
        const Place a{1, 1.2, true, QStringLiteral("1.20V")};
        Place b = a;
        b.divisions = 1.4;
        model.show(a, std::nullopt);
        QCOMPARE(changed.count(), 1);
        model.show(a, std::nullopt);
        QCOMPARE(changed.count(), 1);
        model.show(a, b);
        QCOMPARE(changed.count(), 2);
        QVERIFY(model.pending() && model.pending()->divisions == 1.4);
        b.offsetKnown = false;
        model.show(a, b);
        QCOMPARE(changed.count(), 3);
        model.show(std::nullopt, std::nullopt);
        QCOMPARE(changed.count(), 4);
        QVERIFY(!model.level() && !model.pending());
    }
};

QTEST_MAIN(TriggerLevelModelTest)
#include "tst_triggerlevelmodel.moc"
