// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "screen/screencanvas.h"
#include "screen/screenimage.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

struct Cycle
{
    ScreenHeader header;
    float hoffset = 0.0f;
    QByteArray data1;
    QByteArray data2;
};

QByteArray waveform(double amplitude, double periods, double phase, int offset = 0)
{
    QByteArray answer(4, '\0');
    for (int n = 0; n < 600; ++n) {
        const double value = offset + amplitude * std::sin(phase + 2 * M_PI * periods * n / 600);
        answer.append(char(qBound(-128, int(std::lround(value)), 127)));
    }
    return answer;
}

ScreenHeader header(const QString &ch1, const QString &ch2, const QString &texts)
{
    ScreenHeader h;
    h.ch1Disp = ch1;
    h.ch2Disp = ch2;
    h.runStatus = texts.isEmpty() ? QString() : QStringLiteral("AUTO") + texts.left(3);
    h.scale = QStringLiteral("500us") + texts;
    h.rate = QStringLiteral("1MSa/s") + texts;
    h.ch1Scale = QStringLiteral("1V");
    h.ch2Scale = QStringLiteral("2V") + texts;
    h.ch1Coupling = QStringLiteral("DC");
    h.ch2Coupling = QStringLiteral("AC");
    h.triggerChannel = QStringLiteral("CH1");
    h.triggerCoupling = QStringLiteral("DC");
    h.triggerEdge = QStringLiteral("RISE");
    h.triggerLevel = QStringLiteral("0.00V") + texts;
    return h;
}

QImage reference(const Cycle &cycle)
{
    return drawScreenImage(cycle.header, cycle.hoffset, cycle.data1, cycle.data2).toImage();
}

} // namespace

class TestScreenCanvas : public QObject
{
    Q_OBJECT

private slots:
    // A run of refreshes drawn on the two pictures in turn gives, each time, the very pixels of
    // a fresh drawing on the background: nothing of an earlier refresh remains, whatever it
    // drew (traces full scale or flat, texts long, short, of other scripts, or none).
    void sameAsFreshDrawing_data()
    {
        QTest::addColumn<QList<Cycle>>("cycles");
        const QByteArray big = waveform(127, 3, 0);
        const QByteArray flat = waveform(0, 1, 0, -60);
        const QByteArray small = waveform(10, 6, 1, 20);
        QTest::newRow("full scale, then flat and small")
            << QList<Cycle>{{header("ON", "ON", {}), 0.0f, big, big},
                            {header("ON", "ON", {}), 0.0f, flat, small},
                            {header("ON", "ON", {}), 0.0f, small, flat},
                            {header("ON", "ON", {}), 0.0f, flat, flat},
                            {header("ON", "ON", {}), 0.0f, small, small}};
        QTest::newRow("channels switched off and on")
            << QList<Cycle>{{header("ON", "ON", {}), 0.0f, big, small},
                            {header("OFF", "ON", {}), 0.0f, big, small},
                            {header("OFF", "OFF", {}), 0.0f, big, small},
                            {header("ON", "OFF", {}), 0.0f, flat, big},
                            {header("OFF", "OFF", {}), 0.0f, flat, big}};
        QTest::newRow("long texts, then short, then none")
            << QList<Cycle>{{header("ON", "ON", QString(60, u'W')), -12.345678f, small, flat},
                            {header("ON", "ON", QStringLiteral("x")), 0.5f, small, flat},
                            {header("ON", "ON", {}), 0.0f, small, flat},
                            {ScreenHeader{}, 0.0f, {}, {}},
                            {ScreenHeader{}, 0.0f, {}, {}}};
        QTest::newRow("glyphs from other fonts")
            << QList<Cycle>{{header("ON", "ON", QStringLiteral("µ電圧ÅÉgjpqy|")), 1e30f, big, big},
                            {header("ON", "ON", QStringLiteral("ŸÇ∫√")), 0.0f, flat, flat},
                            {header("ON", "ON", {}), 0.0f, flat, flat},
                            {header("ON", "ON", {}), 0.0f, flat, flat}};
        QTest::newRow("answers of the wrong size draw no trace")
            << QList<Cycle>{{header("ON", "ON", {}), 0.0f, big, big},
                            {header("ON", "ON", {}), 0.0f, big.left(300), big + "x"},
                            {header("ON", "ON", {}), 0.0f, QByteArray(), QByteArray()}};

        QRandomGenerator random(25);
        QList<Cycle> noisy;
        for (int i = 0; i < 40; ++i) {
            const auto amplitude = [&random] { return random.bounded(128.0); };
            const auto periods = [&random] { return 0.5 + random.bounded(20.0); };
            const QString on =
                random.bounded(4) == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
            noisy.append(
                {header(on, QStringLiteral("ON"),
                        QString(random.bounded(30), QChar(u'a' + random.bounded(26)))),
                 float(random.bounded(200.0) - 100.0),
                 waveform(amplitude(), periods(), random.bounded(6.0), random.bounded(100) - 50),
                 waveform(amplitude(), periods(), random.bounded(6.0), random.bounded(100) - 50)});
        }
        QTest::newRow("40 random refreshes") << noisy;
    }
    void sameAsFreshDrawing()
    {
        QFETCH(QList<Cycle>, cycles);
        ScreenCanvas canvas;
        for (int i = 0; i < cycles.size(); ++i) {
            const Cycle &cycle = cycles.at(i);
            const QImage drawn =
                canvas.draw(cycle.header, cycle.hoffset, cycle.data1, cycle.data2).toImage();
            QVERIFY2(drawn == reference(cycle),
                     qPrintable(QStringLiteral("refresh %1 differs from a fresh drawing").arg(i)));
        }
    }

    // A picture handed out and still held (a view that has not taken the next one yet, a
    // copy on the clipboard) never changes when later refreshes are drawn.
    void picturesHandedOutStayAsTheyWere()
    {
        ScreenCanvas canvas;
        const Cycle first{header("ON", "ON", QStringLiteral("first")), 1.0f, waveform(100, 2, 0),
                          waveform(50, 4, 0)};
        const QPixmap kept = canvas.draw(first.header, first.hoffset, first.data1, first.data2);
        const QImage keptImage = kept.toImage();
        for (int i = 0; i < 4; ++i)
            canvas.draw(header("ON", "OFF", QString(i * 10, u'M')), float(i), waveform(120, i, 1),
                        waveform(0, 1, 0));
        QCOMPARE(kept.toImage(), reference(first));
        QCOMPARE(keptImage, reference(first));
    }

    // Which memory each refresh is drawn in, by who still holds the earlier pictures:
    //   - nobody (the display let go of it): the same picture, in place, every time;
    //   - the last one, until the next is drawn (a view following the display): two pictures
    //     in turn, and the held one stays as it was;
    //   - only a copy of the first one's pixels (the clipboard): the first drawing on it again
    //     moves to fresh memory, which is then drawn on in place, and the copy stays as it was.
    void picturesAreDrawnInPlaceWhenNobodyHoldsThem_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("distinctBuffers");
        QTest::newRow("nobody") << QStringLiteral("nobody") << 1;
        QTest::newRow("the last picture") << QStringLiteral("last") << 2;
        QTest::newRow("the first picture's pixels") << QStringLiteral("pixels") << 2;
    }
    void picturesAreDrawnInPlaceWhenNobodyHoldsThem()
    {
        QFETCH(QString, holder);
        QFETCH(int, distinctBuffers);
        ScreenCanvas canvas;
        QList<Cycle> cycles;
        for (int i = 0; i < 6; ++i)
            cycles.append({header("ON", i % 2 ? "OFF" : "ON", QString(i * 7, u'W')), float(i),
                           waveform(120 - 20 * i, 1 + i, 0), waveform(10 * i, 3, 1)});

        QPixmap heldPicture;
        QImage heldPixels;
        QList<const uchar *> buffers;
        for (int i = 0; i < cycles.size(); ++i) {
            const Cycle &cycle = cycles.at(i);
            QPixmap drawn = canvas.draw(cycle.header, cycle.hoffset, cycle.data1, cycle.data2);
            QVERIFY2(drawn.toImage() == reference(cycle),
                     qPrintable(QStringLiteral("refresh %1 differs from a fresh drawing").arg(i)));
            const uchar *buffer = drawn.toImage().constBits();
            if (!buffers.contains(buffer))
                buffers.append(buffer);
            if (holder == QStringLiteral("last")) {
                if (i > 0)
                    QVERIFY2(heldPicture.toImage() == reference(cycles.at(i - 1)),
                             qPrintable(QStringLiteral("the picture of refresh %1, still held, "
                                                       "changed")
                                            .arg(i - 1)));
                heldPicture = drawn;
            } else if (holder == QStringLiteral("pixels") && i == 0) {
                heldPixels = drawn.toImage();
            }
        }
        if (holder == QStringLiteral("pixels"))
            QVERIFY2(heldPixels == reference(cycles.first()),
                     "the copy of the first picture's pixels changed");
        QVERIFY2(buffers.size() == distinctBuffers,
                 qPrintable(QStringLiteral("%1 refreshes were drawn in %2 pictures, not %3")
                                .arg(cycles.size())
                                .arg(buffers.size())
                                .arg(distinctBuffers)));
    }
};

QTEST_MAIN(TestScreenCanvas)
#include "tst_screencanvas.moc"
