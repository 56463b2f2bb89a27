// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The trigger level over the display: the marker at the right edge in the source channel's
// colour at the level's height, and the dashed line of a pending level, drawn by the overlay
// (rendered on its own and checked pixel by pixel) and over every view of the live window.

#include "refresh/refreshfeed.h"
#include "screen/displaycolours.h"
#include "screen/scaledscreenview.h"
#include "screen/screenimage.h"
#include "screen/triggerlevelmodel.h"
#include "screen/triggerleveloverlay.h"
#include "windowharness.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {

// The row of a place on a picture `height` pixels high, from the instrument's own facts: the
// centre line at row 360 of 720, 75 rows a division, the graticule 4 divisions either side.
int expectedRow(double divisions, int height)
{
    const double kept = std::clamp(divisions, -4.0, 4.0);
    return int(std::floor((360.0 - 75.0 * kept) * height / 720.0));
}

// The overlay alone, on black.
QImage rendered(TriggerLevelOverlay *overlay)
{
    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int countOnRow(const QImage &image, int row, int from, int to, const QColor &colour)
{
    int count = 0;
    if (row < 0 || row >= image.height())
        return 0;
    for (int x = std::max(0, from); x <= std::min(to, image.width() - 1); ++x)
        count += image.pixelColor(x, row) == colour;
    return count;
}

// Pixels of the colour right of the graticule (where the marker is) in rows from..to.
int markerPixels(const QImage &image, const TriggerLevelOverlay *overlay, int from, int to,
                 const QColor &colour)
{
    int count = 0;
    for (int row = from; row <= to; ++row)
        count += countOnRow(image, row, overlay->lineRight() + 1, image.width() - 1, colour);
    return count;
}

QString describe(const char *what, int found, int row)
{
    return QStringLiteral("%1: %2 pixels at row %3").arg(QLatin1String(what)).arg(found).arg(row);
}

// The front panel before the program starts: CH2's level on CH2 at 500 mV a division.
void triggerOnCh2(emu::InstrumentModel &model)
{
    for (const QByteArray &setting :
         {QByteArray(":TRIGger:SINGle:SOURce CH2"), QByteArray(":CH2:SCALe 500mV"),
          QByteArray(":CH2:OFFSet 1"), QByteArray(":TRIGger:SINGle:EDGe:LEVel 1.2V")})
        QVERIFY2(model.setFromFrontPanel(setting), setting.constData());
}

} // namespace

Q_DECLARE_METATYPE(std::optional<double>)

class TriggerLevelTest : public QObject
{
    Q_OBJECT

private:
    // The marker in its rows and nowhere else; the pending line dashed across the graticule.
    static void verifyDrawn(TriggerLevelOverlay *overlay, int channel, double divisions,
                            std::optional<double> pending)
    {
        const QImage image = rendered(overlay);
        const QColor colour = DisplayColours::channel(channel);
        const int row = expectedRow(divisions, overlay->height());
        const int half = TriggerLevelOverlay::kMarkerLength + 2;
        const int near = markerPixels(image, overlay, row - 2, row + 2, colour);
        QVERIFY2(near > 0, qPrintable(describe("marker", near, row)));
        const int above = markerPixels(image, overlay, 0, row - half, colour);
        const int below = markerPixels(image, overlay, row + half, image.height() - 1, colour);
        QVERIFY2(above == 0 && below == 0,
                 qPrintable(describe("marker away from its row", above + below, row)));
        // Nothing of the marker over the graticule itself.
        const int inside =
            countOnRow(image, row, overlay->lineLeft(), overlay->lineRight() - 1, colour);
        if (!pending || expectedRow(*pending, overlay->height()) != row)
            QVERIFY2(inside == 0, qPrintable(describe("marker over the graticule", inside, row)));

        const int width = overlay->lineRight() - overlay->lineLeft() + 1;
        if (!pending) {
            for (int y = 0; y < image.height(); ++y) {
                const int on =
                    countOnRow(image, y, overlay->lineLeft(), overlay->lineRight() - 1, colour);
                QVERIFY2(on == 0, qPrintable(describe("a line without a pending level", on, y)));
            }
            return;
        }
        const int lineRow = expectedRow(*pending, overlay->height());
        const int on =
            countOnRow(image, lineRow, overlay->lineLeft(), overlay->lineRight(), colour);
        // Dashed: six pixels drawn, four left out.
        QVERIFY2(on > width * 45 / 100 && on < width * 75 / 100,
                 qPrintable(describe("pending line", on, lineRow) +
                            QStringLiteral(" of %1").arg(width)));
        for (const int off : {lineRow - 3, lineRow + 3}) {
            const int stray =
                countOnRow(image, off, overlay->lineLeft(), overlay->lineRight() - 1, colour);
            QVERIFY2(stray == 0, qPrintable(describe("beside the pending line", stray, off)));
        }
    }

private slots:
    void overlayDrawsTheLevelAtItsRow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("divisions");
        QTest::addColumn<std::optional<double>>("pending");
        const std::optional<double> none;
        QTest::newRow("CH1 at 1.2 div, full size") << QSize(960, 720) << 1 << 1.2 << none;
        QTest::newRow("CH2 at -2.5 div, half size") << QSize(480, 360) << 2 << -2.5 << none;
        QTest::newRow("CH1 pending at 3 div")
            << QSize(640, 480) << 1 << 0.0 << std::optional<double>(3.0);
        QTest::newRow("CH2 pending below, large")
            << QSize(1600, 1200) << 2 << 2.0 << std::optional<double>(-3.5);
        QTest::newRow("CH2 above the screen: at its top edge")
            << QSize(960, 720) << 2 << 6.0 << none;
        QTest::newRow("CH1 below the screen: at its bottom edge")
            << QSize(800, 600) << 1 << -9.0 << none;
    }

    void overlayDrawsTheLevelAtItsRow()
    {
        QFETCH(QSize, size);
        QFETCH(int, channel);
        QFETCH(double, divisions);
        QFETCH(std::optional<double>, pending);
        QWidget screen;
        screen.resize(size);
        TriggerLevelModel model;
        auto *overlay = new TriggerLevelOverlay(&model, &screen);
        QCOMPARE(overlay->size(), size);
        const TriggerLevel::Place level{channel, divisions, true, QStringLiteral("1.00V")};
        std::optional<TriggerLevel::Place> pendingPlace;
        if (pending)
            pendingPlace = TriggerLevel::Place{channel, *pending, true, QStringLiteral("2.0V")};
        model.show(level, pendingPlace);
        verifyDrawn(overlay, channel, divisions, pending);
        // The marker's tooltip sits over it.
        QCOMPARE(overlay->markerTip()->geometry(), overlay->markerRect());
        QVERIFY2(
            overlay->markerTip()->toolTip().contains(QStringLiteral("CH%1 1.00V").arg(channel)),
            qPrintable(overlay->markerTip()->toolTip()));
        // Nothing to show: hidden.
        model.show(std::nullopt, std::nullopt);
        QVERIFY(overlay->isHidden());
    }

    // The live window: the marker of the header's level on CH2 over the display, full screen
    // and the detached display; the slider's pending level as a dashed line on each, gone once
    // the slider is back on the instrument's level.
    void followsTheInstrumentAndThePendingLevel()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, triggerOnCh2);
        harness.refreshFast();
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY2(harness.waitForReadBack(), "the read-back of settings did not end");
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        auto *overlay = label->findChild<TriggerLevelOverlay *>();
        QVERIFY(overlay);
        TriggerLevelModel *model = overlay->model();
        // 1.2 V at 0.5 V a division, one division up: 3.4 divisions.
        QTRY_VERIFY_WITH_TIMEOUT(model->level() && model->level()->offsetKnown, 10000);
        QCOMPARE(model->level()->channel, 2);
        QVERIFY2(std::abs(model->level()->divisions - 3.4) < 1e-9,
                 qPrintable(QString::number(model->level()->divisions)));
        verifyDrawn(overlay, 2, 3.4, std::nullopt);
        QVERIFY2(!overlay->markerTip()->toolTip().contains(QStringLiteral("read back")),
                 qPrintable(overlay->markerTip()->toolTip()));

        // The picture stays the instrument's; the display shows the marker over it.
        const std::optional<CycleSnapshot> last =
            harness.window().findChild<RefreshFeed *>(QStringLiteral("shownFeed"))->last();
        QVERIFY(last);
        QVERIFY(label->pixmap().toImage() ==
                drawScreenImage(last->header, last->hoffset, last->data1, last->data2).toImage());

        harness.window()
            .findChild<QAction *>(QStringLiteral("actionDetachDisplay"))
            ->setChecked(true);
        harness.window().findChild<QAction *>(QStringLiteral("actionFullScreen"))->setChecked(true);
        QList<TriggerLevelOverlay *> overlays{overlay};
        for (const QString &name : {"detachedDisplay", "fullScreenDisplay"}) {
            auto *view = harness.window().findChild<ScaledScreenView *>(name);
            QVERIFY2(view, qPrintable(name));
            QTRY_VERIFY(view->isVisible());
            auto *over = view->pictureWidget()->findChild<TriggerLevelOverlay *>();
            QVERIFY2(over && over->model() == model, qPrintable(name));
            QTRY_COMPARE(over->size(), view->pictureWidget()->size());
            overlays << over;
        }
        for (TriggerLevelOverlay *each : overlays)
            verifyDrawn(each, 2, 3.4, std::nullopt);

        // -0.5 V pending: -1 + 1 = 0 divisions, dashed on every view.
        auto *slider = harness.widget<QSlider>(QStringLiteral("slTriggerLevel"));
        const int instrumentLevel = slider->value();
        QCOMPARE(instrumentLevel, 1200);
        slider->setValue(-500);
        QVERIFY(model->pending());
        QCOMPARE(model->pending()->levelText, QStringLiteral("-0.5V"));
        for (TriggerLevelOverlay *each : overlays)
            verifyDrawn(each, 2, 3.4, std::optional<double>(0.0));
        QVERIFY2(overlay->markerTip()->toolTip().contains(QStringLiteral("Pending: CH2 -0.5V")),
                 qPrintable(overlay->markerTip()->toolTip()));

        // Back on the instrument's level: nothing pending, no line.
        slider->setValue(instrumentLevel);
        QVERIFY(!model->pending());
        QCOMPARE(harness.widget<QPushButton>(QStringLiteral("btnTriggerApply"))->text(),
                 QStringLiteral("APPLY"));
        for (TriggerLevelOverlay *each : overlays)
            verifyDrawn(each, 2, 3.4, std::nullopt);

        // Applied: the marker goes where the instrument reports the new level.
        slider->setValue(-500);
        harness.widget<QPushButton>(QStringLiteral("btnTriggerApply"))->click();
        QVERIFY(!model->pending());
        QTRY_VERIFY2_WITH_TIMEOUT(
            model->level() && std::abs(model->level()->divisions) < 1e-9,
            qPrintable(model->level()
                           ? model->level()->levelText +
                                 QStringLiteral(" at %1 div").arg(model->level()->divisions)
                           : QStringLiteral("no level")),
            10000);
        for (TriggerLevelOverlay *each : overlays)
            verifyDrawn(each, 2, 0.0, std::nullopt);
    }

    // Without the channel's offset read back, the level is placed as if it were 0, and the
    // marker's tooltip says so.
    void anUnknownOffsetIsTakenAsZeroAndSaidSo()
    {
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, [](emu::InstrumentModel &m) {
            triggerOnCh2(m);
            m.setSilentSettingQueries(true);
        });
        harness.refreshFast();
        auto *overlay =
            harness.widget<QLabel>(QStringLiteral("label"))->findChild<TriggerLevelOverlay *>();
        QVERIFY(overlay);
        TriggerLevelModel *model = overlay->model();
        QTRY_VERIFY_WITH_TIMEOUT(model->level().has_value(), 10000);
        QVERIFY(!model->level()->offsetKnown);
        QVERIFY2(std::abs(model->level()->divisions - 2.4) < 1e-9,
                 qPrintable(QString::number(model->level()->divisions)));
        QVERIFY2(overlay->markerTip()->toolTip().contains(
                     QStringLiteral("has not been read back: placed as if it were 0")),
                 qPrintable(overlay->markerTip()->toolTip()));
    }
};

QTEST_MAIN(TriggerLevelTest)
#include "tst_triggerlevel.moc"
