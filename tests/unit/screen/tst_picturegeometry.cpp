// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The cursors' picture geometry against the drawing itself: a cursor put at a sample's place
// in divisions lies on the column where the trace draws that sample, and a level cursor on
// the row where it draws that value.

#include "screen/picturegeometry.h"
#include "screen/screenimage.h"

#include <QImage>
#include <QTest>

#include <cmath>

class PictureGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void cursorPlacesLieOnTheDrawnSamples_data()
    {
        QTest::addColumn<int>("index"); // sample 0..599
        QTest::addColumn<int>("value"); // -100..100
        QTest::newRow("left edge") << 0 << 0;
        QTest::newRow("one division left, one up") << 250 << 25;
        QTest::newRow("centre") << 300 << 0;
        QTest::newRow("two divisions right, three down") << 400 << -75;
        QTest::newRow("right edge, top") << 599 << 100;
    }
    void cursorPlacesLieOnTheDrawnSamples()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        // CH1 flat at -120 with a one-sample plateau of `value` at `index` (and its
        // neighbours, so that the segments there are level).
        QByteArray answer = QByteArray(4, '\0') + QByteArray(600, char(-120));
        for (int i = qMax(0, index - 1); i <= qMin(599, index + 1); ++i)
            answer[4 + i] = char(value);
        ScreenHeader header;
        header.ch1Disp = QStringLiteral("ON");
        header.ch2Disp = QStringLiteral("OFF");
        const QImage image = drawScreenImage(header, 0.0f, answer, answer).toImage();
        QCOMPARE(image.size(), QSize(ScreenPicture::kWidth, ScreenPicture::kHeight));

        const double timeDivisions =
            double(index - Instrument::kCentreSample) / Instrument::kSamplesPerDivision;
        const double levelDivisions = double(value) / Instrument::kUnitsPerDivision;
        const int x = int(ScreenPicture::xOfDivisions(timeDivisions));
        const int y = int(std::lround(ScreenPicture::yOfDivisions(levelDivisions)));
        QCOMPARE(image.pixel(x, y), qRgb(255, 255, 0));
        // And back.
        QVERIFY(std::abs(ScreenPicture::divisionsOfX(ScreenPicture::xOfDivisions(timeDivisions)) -
                         timeDivisions) < 1e-12);
        QVERIFY(std::abs(ScreenPicture::divisionsOfY(y) - levelDivisions) < 1e-12);
    }

    void screenEdgesAreTheCursorLimits()
    {
        // Six divisions either side span the drawn samples: 31 to 937 (the last sample, 599,
        // is drawn at 935; 600 would be one sample further).
        QCOMPARE(int(ScreenPicture::xOfDivisions(-6)), 31);
        QCOMPARE(int(ScreenPicture::xOfDivisions(6)), 937);
        QCOMPARE(ScreenPicture::yOfDivisions(4), 60.0);
        QCOMPARE(ScreenPicture::yOfDivisions(-4), 660.0);
    }
};

QTEST_MAIN(PictureGeometryTest)
#include "tst_picturegeometry.moc"
