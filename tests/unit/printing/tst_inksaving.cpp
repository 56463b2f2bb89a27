// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The screen image made for paper: the dark screen white, the graticule grey, the texts black,
// the traces in colours that read on white, each channel still told apart.

#include "printing/inksaving.h"
#include "screen/picturegeometry.h"
#include "screen/screenimage.h"

#include <QTest>

namespace {

enum class Paper { White, Grey, Black, Amber, Blue, DarkGreen, Red };

// How dark a colour prints: 0 black, 255 white.
int lightness(QRgb pixel)
{
    return qGray(pixel);
}

bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

QString describe(QRgb pixel)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Whether a printed pixel is of the kind expected.
bool isOfKind(QRgb pixel, Paper kind)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    // A colour that reads on white: dark enough to stand out from the paper.
    const bool readable = lightness(pixel) <= 150;
    switch (kind) {
    case Paper::White:
        return pixel == qRgb(255, 255, 255);
    case Paper::Grey:
        return isGrey(pixel) && lightness(pixel) >= 80 && lightness(pixel) <= 200;
    case Paper::Black:
        return pixel == qRgb(0, 0, 0);
    case Paper::Amber:
        return readable && r > g && g > b;
    case Paper::Blue:
        return readable && b > g && g > r;
    case Paper::DarkGreen:
        return readable && g > r && g > b;
    case Paper::Red:
        return readable && r > 2 * g && r > 2 * b;
    }
    return false;
}

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);

// The graticule field's rows; the annotation texts lie above and below it.
bool inField(int y)
{
    return y >= 58 && y <= 658;
}

} // namespace

Q_DECLARE_METATYPE(Paper)

class InkSavingTest : public QObject
{
    Q_OBJECT

private slots:
    // The colours of the screen image: the background picture's own, and the pens'.
    void eachScreenColourPrintsAsItsKind_data()
    {
        QTest::addColumn<QRgb>("screen");
        QTest::addColumn<Paper>("paper");
        QTest::newRow("screen black") << qRgb(0, 0, 0) << Paper::White;
        QTest::newRow("text boxes") << qRgb(16, 20, 24) << Paper::White;
        QTest::newRow("frame blue-grey") << qRgb(56, 64, 96) << Paper::White;
        QTest::newRow("frame edge") << qRgb(36, 42, 60) << Paper::White;
        QTest::newRow("graticule dots") << qRgb(88, 88, 88) << Paper::Grey;
        QTest::newRow("graticule ticks") << qRgb(132, 132, 132) << Paper::Grey;
        QTest::newRow("graticule axes") << qRgb(150, 150, 150) << Paper::Grey;
        QTest::newRow("trigger bar") << qRgb(200, 200, 200) << Paper::Grey;
        QTest::newRow("white text") << qRgb(255, 255, 255) << Paper::Black;
        QTest::newRow("CH1 yellow") << kYellow << Paper::Amber;
        QTest::newRow("CH2 cyan") << kCyan << Paper::Blue;
        QTest::newRow("run status green") << qRgb(0, 255, 0) << Paper::DarkGreen;
        QTest::newRow("trigger red") << qRgb(255, 0, 0) << Paper::Red;
    }

    void eachScreenColourPrintsAsItsKind()
    {
        QFETCH(QRgb, screen);
        QFETCH(Paper, paper);
        const QRgb printed = InkSaving::paperPixel(screen);
        QVERIFY2(isOfKind(printed, paper),
                 qPrintable(describe(screen) + QStringLiteral(" printed as ") + describe(printed)));
    }

    // An anti-aliased edge of a trace (part yellow, part screen) prints lighter than the
    // trace, yet not as paper: the line keeps its soft edge.
    void edgesKeepTheirShare()
    {
        const QRgb full = InkSaving::paperPixel(kYellow);
        const QRgb half = InkSaving::paperPixel(qRgb(128, 128, 0));
        QVERIFY2(lightness(half) > lightness(full) && half != qRgb(255, 255, 255),
                 qPrintable(describe(full) + QStringLiteral(" / ") + describe(half)));
    }

    // A whole screen image: the field is paper, and each trace is found where it was drawn,
    // in its own ink.
    void screenImagePrintsOnWhiteWithBothTraces()
    {
        ScreenHeader header;
        header.ch1Disp = QStringLiteral("ON");
        header.ch2Disp = QStringLiteral("ON");
        const QByteArray ch1 = QByteArray(4, '\0') + QByteArray(600, char(40));
        const QByteArray ch2 = QByteArray(4, '\0') + QByteArray(600, char(-40));
        const QImage screen = drawScreenImage(header, 0, ch1, ch2).toImage();
        QVERIFY(!screen.isNull());
        const QImage paper = InkSaving::paperImage(screen);
        QCOMPARE(paper.size(), screen.size());

        const int ch1Row = ScreenPicture::kZeroRowPixel - 40 * 3;
        const int ch2Row = ScreenPicture::kZeroRowPixel + 40 * 3;
        int white = 0, amber = 0, blue = 0;
        for (int y = 0; y < paper.height(); ++y) {
            for (int x = 0; x < paper.width(); ++x) {
                const QRgb pixel = paper.pixel(x, y);
                white += pixel == qRgb(255, 255, 255);
                if (isOfKind(pixel, Paper::Amber)) {
                    ++amber;
                    QVERIFY2(y == ch1Row || !inField(y),
                             qPrintable(QStringLiteral("amber at %1,%2").arg(x).arg(y)));
                }
                if (isOfKind(pixel, Paper::Blue)) {
                    ++blue;
                    QVERIFY2(y == ch2Row || !inField(y),
                             qPrintable(QStringLiteral("blue at %1,%2").arg(x).arg(y)));
                }
            }
        }
        // Most of the page is paper; each trace is (nearly) a whole line across the field.
        QVERIFY2(white > paper.width() * paper.height() * 9 / 10,
                 qPrintable(QString::number(white)));
        QVERIFY2(amber >= 590, qPrintable(QString::number(amber)));
        QVERIFY2(blue >= 590, qPrintable(QString::number(blue)));
    }
};

QTEST_MAIN(InkSavingTest)
#include "tst_inksaving.moc"
