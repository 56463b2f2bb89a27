// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The display's description for a screen reader: the picture's state first, then the time
// base and each channel, in the header's own words.

#include "access/displaydescription.h"

#include <QTest>

namespace {

ScreenHeader header(const QString &ch2Display)
{
    ScreenHeader h;
    h.scale = QStringLiteral("500us");
    h.ch1Disp = QStringLiteral("ON");
    h.ch1Scale = QStringLiteral("1.00V");
    h.ch1Coupling = QStringLiteral("DC");
    h.ch2Disp = ch2Display;
    h.ch2Scale = QStringLiteral("200mV");
    h.ch2Coupling = QStringLiteral("AC");
    return h;
}

} // namespace

class DisplayDescriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void describesWhatThePictureShows_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("ch2");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("expected");
        const QString channels =
            QStringLiteral("Time base 500us per division. CH1: 1.00V per division, DC coupling. "
                           "CH2: 200mV per division, AC coupling.");
        QTest::newRow("before the first picture")
            << false << "ON" << false << "" << QStringLiteral("No picture yet.");
        QTest::newRow("no picture, unplugged")
            << false << "ON" << false << "Last picture before the link was lost - not live"
            << QStringLiteral("No picture yet: Last picture before the link was lost - not live.");
        QTest::newRow("live") << true << "ON" << false << "" << QStringLiteral("Live. ") + channels;
        QTest::newRow("CH2 off")
            << true << "OFF" << false << ""
            << QStringLiteral("Live. Time base 500us per division. CH1: 1.00V per division, DC "
                              "coupling. CH2: off.");
        QTest::newRow("paused") << true << "ON" << true << ""
                                << QStringLiteral("Paused: the picture is held still. ") + channels;
        QTest::newRow("stale")
            << true << "ON" << false << "The instrument does not answer - last picture, not live"
            << QStringLiteral("Not live: The instrument does not answer - last picture, not "
                              "live. ") +
                   channels;
    }

    void describesWhatThePictureShows()
    {
        QFETCH(bool, picture);
        QFETCH(QString, ch2);
        QFETCH(bool, paused);
        QFETCH(QString, reason);
        QFETCH(QString, expected);
        DisplayState state;
        if (picture)
            state.header = header(ch2);
        state.paused = paused;
        state.staleReason = reason;
        QCOMPARE(displayDescription(state), expected);
    }
};

QTEST_APPLESS_MAIN(DisplayDescriptionTest)
#include "tst_displaydescription.moc"
