// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/screenimage.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <cmath>

namespace {

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);

// The graticule field; the annotation texts stay outside it.
const QRect kField(QPoint(31, 58), QPoint(935, 658));

// Annotation boxes of the background picture.
const QRect kTopBox[] = {
    QRect(QPoint(10, 7), QPoint(109, 52)), QRect(QPoint(157, 7), QPoint(307, 52)),
    QRect(QPoint(316, 7), QPoint(646, 52)), QRect(QPoint(658, 7), QPoint(850, 52))};
const QRect kBottomBox[] = {
    QRect(QPoint(10, 670), QPoint(205, 715)), QRect(QPoint(217, 670), QPoint(412, 715)),
    QRect(QPoint(424, 670), QPoint(649, 715)), QRect(QPoint(658, 670), QPoint(946, 715))};

// A waveform answer: four prefix bytes, then 600 samples all of one value.
QByteArray flatWaveform(qint8 value, const QByteArray &prefix = QByteArray(4, '\0'))
{
    return prefix + QByteArray(600, char(value));
}

QByteArray withSample(QByteArray answer, int n, qint8 value)
{
    answer[n] = char(value);
    return answer;
}

ScreenHeader displays(const QString &ch1, const QString &ch2)
{
    ScreenHeader header;
    header.ch1Disp = ch1;
    header.ch2Disp = ch2;
    return header;
}

QImage toImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage draw(const ScreenHeader &header, const QByteArray &data1, const QByteArray &data2,
            float hoffset = 0.0f)
{
    return toImage(drawScreenImage(header, hoffset, data1, data2));
}

QImage background()
{
    return toImage(QPixmap(QStringLiteral(":/img/back.png")));
}

QList<int> columnsOf(const QImage &image, int row, QRgb colour)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) == colour)
            columns.append(x);
    }
    return columns;
}

} // namespace

class TestScreenImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zeroSamplesDrawRow360();
    void samplePixels_data();
    void samplePixels();
    void clipsSamplesBeyondThePicture();
    void ch2CoversCh1();
    void traceNeedsDisplayOnAndFullAnswer_data();
    void traceNeedsDisplayOnAndFullAnswer();
    void prefixBytesChangeNothing();
    void annotationTexts_data();
    void annotationTexts();
};

void TestScreenImage::initTestCase()
{
    QCOMPARE(background().size(), QSize(960, 720));
}

void TestScreenImage::zeroSamplesDrawRow360()
{
    const QByteArray zeros = flatWaveform(0);
    const QImage image = draw(displays(QStringLiteral("ON"), QString()), zeros, zeros);
    const QImage untouched = draw(ScreenHeader(), zeros, zeros);

    // Exactly the pixels x 31 to 935 of row 360 change, all to yellow.
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == untouched.pixel(x, y))
                continue;
            if (y != 360 || x < 31 || x > 935)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) changed").arg(x).arg(y)));
            QCOMPARE(image.pixel(x, y), kYellow);
            ++changed;
        }
    }
    QCOMPARE(changed, 935 - 31 + 1);
}

void TestScreenImage::samplePixels_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("first sample") << 4 << -100 << QPoint(31, 660);
    QTest::newRow("n 5, value 10") << 5 << 10 << QPoint(32, 330);
    QTest::newRow("n 100, value -20") << 100 << -20 << QPoint(176, 420);
    QTest::newRow("n 300, value 50") << 300 << 50 << QPoint(478, 210);
    QTest::newRow("last sample") << 603 << 100 << QPoint(935, 60);
}

void TestScreenImage::samplePixels()
{
    QFETCH(int, n);
    QFETCH(int, value);
    QFETCH(QPoint, pixel);

    // One sample off the zero line: the two steep segments meeting there leave a single
    // yellow pixel in its row, at the sample's column.
    const QByteArray data = withSample(flatWaveform(0), n, qint8(value));
    const QImage image = draw(displays(QStringLiteral("ON"), QString()), data, data);
    QCOMPARE(columnsOf(image, pixel.y(), kYellow), QList<int>{pixel.x()});
}

void TestScreenImage::clipsSamplesBeyondThePicture()
{
    // 127 lies at row -21 and -128 at row 744: the segments between them cross the whole
    // picture and are cut at its edges.
    const QByteArray data = withSample(withSample(flatWaveform(0), 300, 127), 301, -128);
    const QImage image = draw(displays(QStringLiteral("ON"), QString()), data, data);

    QVERIFY(!columnsOf(image, 0, kYellow).isEmpty());
    QVERIFY(!columnsOf(image, 719, kYellow).isEmpty());
    QCOMPARE(image.pixel(478, 200), kYellow); // the steep segment from n 300 to 301
}

void TestScreenImage::ch2CoversCh1()
{
    // Both traces share row 360 up to sample 299; from sample 300 CH2 runs on row 330.
    QByteArray data2 = flatWaveform(0);
    for (int n = 300; n < Instrument::kWaveformAnswerSize; ++n)
        data2[n] = 10;
    const QImage image =
        draw(displays(QStringLiteral("ON"), QStringLiteral("ON")), flatWaveform(0), data2);

    for (int x = 31; x <= 476; ++x)
        QCOMPARE(image.pixel(x, 360), kCyan);
    for (int x = 480; x <= 935; ++x) {
        QCOMPARE(image.pixel(x, 360), kYellow);
        QCOMPARE(image.pixel(x, 330), kCyan);
    }
}

void TestScreenImage::traceNeedsDisplayOnAndFullAnswer_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("ON") << QStringLiteral("ON") << 604 << true;
    QTest::newRow("on") << QStringLiteral("on") << 604 << false;
    QTest::newRow("On") << QStringLiteral("On") << 604 << false;
    QTest::newRow("leading space") << QStringLiteral(" ON") << 604 << false;
    QTest::newRow("trailing space") << QStringLiteral("ON ") << 604 << false;
    QTest::newRow("empty") << QString() << 604 << false;
    QTest::newRow("OFF") << QStringLiteral("OFF") << 604 << false;
    QTest::newRow("ON, 603 bytes") << QStringLiteral("ON") << 603 << false;
    QTest::newRow("ON, 605 bytes") << QStringLiteral("ON") << 605 << false;
    QTest::newRow("ON, no bytes") << QStringLiteral("ON") << 0 << false;
}

void TestScreenImage::traceNeedsDisplayOnAndFullAnswer()
{
    QFETCH(QString, display);
    QFETCH(int, size);
    QFETCH(bool, drawn);

    QByteArray data = flatWaveform(20);
    data.resize(size, char(20));
    const QImage image = draw(displays(display, display), data, data);
    QCOMPARE(image.copy(kField) != background().copy(kField), drawn);
}

void TestScreenImage::prefixBytesChangeNothing()
{
    QByteArray zeroPrefix = flatWaveform(0);
    for (int n = 4; n < Instrument::kWaveformAnswerSize; ++n)
        zeroPrefix[n] = char(qRound(100 * std::sin(n / 40.0)));
    QByteArray otherPrefix = zeroPrefix;
    otherPrefix.replace(0, 4, QByteArray("\x7f\x80\x01\xff", 4));

    const ScreenHeader header = displays(QStringLiteral("ON"), QStringLiteral("ON"));
    const QImage image = draw(header, zeroPrefix, zeroPrefix);
    QVERIFY(image.copy(kField) != background().copy(kField));
    QCOMPARE(draw(header, otherPrefix, otherPrefix), image);
}

void TestScreenImage::annotationTexts_data()
{
    QTest::addColumn<ScreenHeader>("header");
    QTest::addColumn<float>("hoffset");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("baseline");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");

    const ScreenHeader empty;
    QTest::newRow("empty header, run status")
        << empty << 0.0f << kTopBox[0] << QString() << QPoint(25, 40) << 24 << QColor(Qt::green);
    QTest::newRow("empty header, time base")
        << empty << 0.0f << kTopBox[1] << QString() << QPoint(200, 40) << 24 << QColor(Qt::white);
    QTest::newRow("empty header, bar box")
        << empty << 0.0f << kTopBox[2] << QString() << QPoint(330, 40) << 24 << QColor(Qt::white);
    QTest::newRow("empty header, offset")
        << empty << 0.0f << kTopBox[3] << QStringLiteral("T: 0 div") << QPoint(675, 40) << 24
        << QColor(Qt::yellow);
    QTest::newRow("empty header, CH1") << empty << 0.0f << kBottomBox[0] << QStringLiteral("CH1:")
                                       << QPoint(20, 700) << 18 << QColor(Qt::yellow);
    QTest::newRow("empty header, CH2") << empty << 0.0f << kBottomBox[1] << QStringLiteral("CH2:")
                                       << QPoint(225, 700) << 18 << QColor(Qt::cyan);
    QTest::newRow("empty header, sample rate") << empty << 0.0f << kBottomBox[2] << QString()
                                               << QPoint(450, 700) << 18 << QColor(Qt::white);
    QTest::newRow("empty header, trigger") << empty << 0.0f << kBottomBox[3] << QStringLiteral(":")
                                           << QPoint(675, 700) << 18 << QColor(Qt::red);

    ScreenHeader full;
    full.runStatus = QStringLiteral("STOP");
    full.scale = QStringLiteral("500us");
    full.rate = QStringLiteral("125MSa/s");
    full.ch1Scale = QStringLiteral("1V");
    full.ch1Coupling = QStringLiteral("DC");
    full.ch2Scale = QStringLiteral("200mV");
    full.ch2Coupling = QStringLiteral("AC");
    full.triggerChannel = QStringLiteral("CH1");
    full.triggerCoupling = QStringLiteral("AC");
    full.triggerEdge = QStringLiteral("RISE");
    full.triggerLevel = QStringLiteral("1.20V");
    QTest::newRow("run status") << full << 2.5f << kTopBox[0] << QStringLiteral("STOP")
                                << QPoint(25, 40) << 24 << QColor(Qt::green);
    QTest::newRow("time base") << full << 2.5f << kTopBox[1] << QStringLiteral("500us")
                               << QPoint(200, 40) << 24 << QColor(Qt::white);
    QTest::newRow("offset 2.5") << full << 2.5f << kTopBox[3] << QStringLiteral("T: 2.5 div")
                                << QPoint(675, 40) << 24 << QColor(Qt::yellow);
    QTest::newRow("CH1") << full << 2.5f << kBottomBox[0] << QStringLiteral("CH1: 1V DC")
                         << QPoint(20, 700) << 18 << QColor(Qt::yellow);
    QTest::newRow("CH2") << full << 2.5f << kBottomBox[1] << QStringLiteral("CH2: 200mV AC")
                         << QPoint(225, 700) << 18 << QColor(Qt::cyan);
    QTest::newRow("sample rate") << full << 2.5f << kBottomBox[2] << QStringLiteral("125MSa/s")
                                 << QPoint(450, 700) << 18 << QColor(Qt::white);
    QTest::newRow("trigger") << full << 2.5f << kBottomBox[3] << QStringLiteral("CH1:AC RISE 1.20V")
                             << QPoint(675, 700) << 18 << QColor(Qt::red);

    // The offset is single precision widened to double, six significant digits.
    QTest::newRow("offset 123.456789")
        << full << 123.456789f << kTopBox[3] << QStringLiteral("T: 123.457 div") << QPoint(675, 40)
        << 24 << QColor(Qt::yellow);
    QTest::newRow("offset 0.1") << full << 0.1f << kTopBox[3] << QStringLiteral("T: 0.1 div")
                                << QPoint(675, 40) << 24 << QColor(Qt::yellow);
    QTest::newRow("offset -1e6") << full << -1e6f << kTopBox[3] << QStringLiteral("T: -1e+06 div")
                                 << QPoint(675, 40) << 24 << QColor(Qt::yellow);
}

void TestScreenImage::annotationTexts()
{
    QFETCH(ScreenHeader, header);
    QFETCH(float, hoffset);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(QPoint, baseline);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);

    // The box as it should look: the background with only the expected text drawn on it.
    QPixmap expected(QStringLiteral(":/img/back.png"));
    {
        QPainter painter(&expected);
        QFont font = painter.font();
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
    }
    const QImage expectedBox = toImage(expected).copy(box);
    // Guards against a machine without fonts, where no text would show on either side.
    if (!text.isEmpty())
        QVERIFY(expectedBox != background().copy(box));

    const QByteArray zeros = flatWaveform(0);
    QCOMPARE(draw(header, zeros, zeros, hoffset).copy(box), expectedBox);
}

QTEST_MAIN(TestScreenImage)
#include "tst_screenimage.moc"
