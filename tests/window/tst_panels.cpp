// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The four settings pages: what each "APPLY" sends, and that nothing else sends anything.

#include "expectedcommands.h"
#include "windowharness.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

// Widget object name -> the value to give it before pressing a button: an index for a list,
// a position for a slider, a number for a spin box.
using Settings = QList<QPair<QString, QVariant>>;
// Lets QTest carry the list as a column: addColumn<Settings>() and QFETCH go through Qt's
// meta-type system. The macro specialises a Qt template, so it has to stay outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Settings)

namespace {

// Sets the listed controls in list order. QVERIFY2 and QFAIL record the failure and return from
// this function only; the caller carries on with its next statement.
void applySettings(WindowHarness &harness, const Settings &settings)
{
    for (const auto &[name, value] : settings) {
        QWidget *widget = harness.widget<QWidget>(name);
        QVERIFY2(widget, qPrintable(name));
        // The widget's class decides how the value is read. Sliders and spin boxes clamp to their
        // range, and a spin box also rounds to its decimals, so a row must name a value its
        // control can hold or the expected text will not match.
        if (auto *list = qobject_cast<QComboBox *>(widget))
            list->setCurrentIndex(value.toInt());
        else if (auto *slider = qobject_cast<QSlider *>(widget))
            slider->setValue(value.toInt());
        else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(widget))
            spinBox->setValue(value.toDouble());
        else
            QFAIL(qPrintable(QStringLiteral("no way to set ") + name));
    }
}

} // namespace

// The private static helpers hold the shared table and the shared check; being no slots, they are
// not run as tests themselves. Each test builds its own WindowHarness, so neither control
// positions nor recorded commands carry over from one row to the next. The default locale is the
// one piece of global state, and cleanup() puts it back.
class PanelsTest : public QObject
{
    Q_OBJECT

private:
    // Feeds two tests, so a row added here is checked under the C locale and under a comma locale.
    // The settings column holds only what differs from the start values; the expected column is
    // the whole command list in sending order.
    static void applyTable()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QStringList>("expected");

        // Vertical page.
        QTest::newRow("CH1 start values") << "btnApplyVertCh1" << Settings()
                                          << vertical("CH1", "ON", "DC", "1X", "1.0V", "0", "OFF");
        // The channels spell the same scale differently, "1.0V" for CH1 but "1.00V" for CH2, so
        // expected texts cannot be copied from one channel to the other.
        QTest::newRow("CH2 start values") << "btnApplyVertCh2" << Settings()
                                          << vertical("CH2", "ON", "DC", "1X", "1.00V", "0", "OFF");
        const QStringList ch1Scales = {"1.0V", "2.0V", "5.0V", "10V"};
        const QStringList ch2Scales = {"1.00V", "2.00V", "5.00V", "10.0V"};
        // List indexes 6 to 9 map to entries 0 to 3 of the two text lists: index 8 gives entry 2,
        // which is "5.0V" for CH1 and "5.00V" for CH2.
        for (int index = 6; index <= 9; ++index) {
            QTest::addRow("CH1 scale index %d", index)
                << "btnApplyVertCh1" << Settings{{"cbCh1Scale", index}}
                << vertical("CH1", "ON", "DC", "1X", ch1Scales.at(index - 6), "0", "OFF");
            QTest::addRow("CH2 scale index %d", index)
                << "btnApplyVertCh2" << Settings{{"cbCh2Scale", index}}
                << vertical("CH2", "ON", "DC", "1X", ch2Scales.at(index - 6), "0", "OFF");
        }
        // Index 1 means OFF in the on/off list but ON in the inverse list. The offset slider
        // counts tenths, so -100 goes out as "-10".
        QTest::newRow("CH1 every list changed, offset -100")
            << "btnApplyVertCh1"
            << Settings{{"cbCh1On", 1},    {"cbCh1Coupling", 2},   {"cbCH1Probe", 4},
                        {"cbCh1Scale", 0}, {"sldCh1Offset", -100}, {"cbCh1Inverse", 1}}
            << vertical("CH1", "OFF", "GND", "10000X", "10.0mV", "-10", "ON");
        QTest::newRow("CH2 offset 100, AC, 10X")
            << "btnApplyVertCh2"
            << Settings{{"cbCh2Coupling", 1}, {"cbCH2Probe", 1}, {"sldCh2Offset", 100}}
            << vertical("CH2", "ON", "AC", "10X", "1.00V", "10", "OFF");
        // One slider step is the smallest offset and must keep its decimal: 1 becomes "0.1".
        QTest::newRow("CH1 offset 1") << "btnApplyVertCh1" << Settings{{"sldCh1Offset", 1}}
                                      << vertical("CH1", "ON", "DC", "1X", "1.0V", "0.1", "OFF");
        QTest::newRow("CH2 offset -37")
            << "btnApplyVertCh2" << Settings{{"sldCh2Offset", -37}}
            << vertical("CH2", "ON", "DC", "1X", "1.00V", "-3.7", "OFF");

        // Horizontal page: the offset goes out negated, never as "-0".
        QTest::newRow("horizontal start values")
            << "btnApplyHoriz" << Settings() << horizontal("10us", "0");
        // Tenths again, but with the sign turned: 1000 / 10 = 100 goes out as "-100".
        QTest::newRow("horizontal slider 1000")
            << "btnApplyHoriz" << Settings{{"sldHorOffset", 1000}} << horizontal("10us", "-100");
        QTest::newRow("horizontal slider -1000")
            << "btnApplyHoriz" << Settings{{"sldHorOffset", -1000}} << horizontal("10us", "100");
        QTest::newRow("horizontal slider 5, first scale")
            << "btnApplyHoriz" << Settings{{"cbHorScale", 0}, {"sldHorOffset", 5}}
            << horizontal("5.0ns", "-0.5");
        QTest::newRow("horizontal slider -37, last scale")
            << "btnApplyHoriz" << Settings{{"cbHorScale", 34}, {"sldHorOffset", -37}}
            << horizontal("1000s", "3.7");

        // Trigger page: the slope goes out before the mode.
        QTest::newRow("trigger start values")
            << "btnTriggerApply" << Settings() << trigger("CH1", "DC", "RISE", "AUTO", "0V");
        // The level slider is left alone here, so "0V" stays; the rows below cover the levels.
        QTest::newRow("trigger every list changed") << "btnTriggerApply"
                                                    << Settings{{"cbTrigSource", 1},
                                                                {"cbTrigCoupling", 1},
                                                                {"cbTrigMode", 2},
                                                                {"cbTrigSlope", 1}}
                                                    << trigger("CH2", "AC", "FALL", "SING", "0V");
        // The level slider counts thousandths of a volt and trailing zeros are dropped: 120 gives
        // "0.12V", 10000 gives "10V", -9999 gives "-9.999V".
        const QList<QPair<int, QString>> levels = {
            {1, "0.001V"},  {-1, "-0.001V"},  {120, "0.12V"},    {250, "0.25V"},
            {10000, "10V"}, {-10000, "-10V"}, {-9999, "-9.999V"}};
        for (const auto &[position, level] : levels)
            QTest::addRow("trigger level %d", position)
                << "btnTriggerApply" << Settings{{"slTriggerLevel", position}}
                << trigger("CH1", "DC", "RISE", "AUTO", level);

        // Generator page.
        QTest::newRow("generator start values")
            << "btnGenApply" << Settings() << generator("SINE", "5", "1000", "0", "0.0001", "ON");
        QTest::newRow("generator off still sends the function first")
            << "btnGenApply" << Settings{{"cbGenActive", 0}}
            << generator("SINE", "5", "1000", "0", "0.0001", "OFF");
        QTest::newRow("generator StairUD in mixed case")
            << "btnGenApply" << Settings{{"cbGenFunction", 7}}
            << generator("StairUD", "5", "1000", "0", "0.0001", "ON");
        // With six significant digits a number switches to exponent form from 1000000 upwards,
        // hence "1e+06", while the 100000 used further down is still written out.
        QTest::newRow("generator highest frequency")
            << "btnGenApply" << Settings{{"sbGenFreq", 1000000.0}}
            << generator("SINE", "5", "1e+06", "0", "0.0001", "ON");
        // 12345.67 is cut to six digits, "12345.7", and an amplitude of 0.0 goes out as a plain
        // "0".
        QTest::newRow("generator six significant digits")
            << "btnGenApply"
            << Settings{{"sbGenFreq", 12345.67}, {"sbAmplitude", 0.0}, {"sbGenOffset", -2.5}}
            << generator("SINE", "0", "12345.7", "-2.5", "0.0001", "ON");
        // The other end of the same number format: 0.0001 is still written out, but 0.00001
        // becomes "1e-05".
        QTest::newRow("generator small pulse widths")
            << "btnGenApply" << Settings{{"cbGenFunction", 3}, {"sbGenPWidth", 0.00001}}
            << generator("PULSE", "5", "1000", "0", "1e-05", "ON");
        QTest::newRow("generator pulse width 5e-05")
            << "btnGenApply" << Settings{{"sbGenPWidth", 0.00005}, {"sbGenFreq", 100000.0}}
            << generator("SINE", "5", "100000", "0", "5e-05", "ON");
    }

    // The start values are chosen first, because the row's settings are changes on top of them.
    static void pressApplyAndCompare(const QString &button, const Settings &settings,
                                     const QStringList &expected)
    {
        WindowHarness harness;
        harness.chooseStartValues();
        applySettings(harness, settings);
        QCOMPARE(harness.sentCommands(), QStringList()); // changing controls sends nothing

        auto *apply = harness.widget<QPushButton>(button);
        QVERIFY(apply);
        apply->click();
        // Polls while the event loop runs, since the commands need not all be out when click()
        // returns.
        QTRY_COMPARE(harness.sentCommands(), expected);

        // Pressed again without touching anything: the same set once more.
        apply->click();
        // The record keeps growing, so the list is expected twice. A stray command that arrived
        // after the first match would also show up here.
        QTRY_COMPARE(harness.sentCommands(), expected + expected);
    }

private slots:
    // QTest calls this after each row, even one that failed and returned early, so the German
    // locale cannot leak into later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void applySendsEverySettingInOrder_data() { applyTable(); }
    void applySendsEverySettingInOrder()
    {
        QFETCH(QString, button);
        QFETCH(Settings, settings);
        QFETCH(QStringList, expected);
        pressApplyAndCompare(button, settings, expected);
    }

    // The user's locale writes "12345,67" in the spin boxes; the instrument still gets '.'.
    void applyWritesNumbersWithAPointUnderACommaLocale_data() { applyTable(); }
    void applyWritesNumbersWithAPointUnderACommaLocale()
    {
        QFETCH(QString, button);
        QFETCH(Settings, settings);
        QFETCH(QStringList, expected);
        // Must come before any window is built, because widgets take the default locale when they
        // are created.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        {
            // Proves that the spin boxes really write a comma; otherwise the row could pass
            // without testing the locale at all. The inner scope destroys this window before
            // pressApplyAndCompare() builds its own.
            WindowHarness probe;
            probe.chooseStartValues();
            auto *frequency = probe.widget<QDoubleSpinBox>(QStringLiteral("sbGenFreq"));
            QVERIFY2(frequency->text().contains(QLatin1Char(',')), qPrintable(frequency->text()));
        }
        pressApplyAndCompare(button, settings, expected);
    }

    // Offset sliders show tenths and the trigger slider thousandths. The horizontal read-out keeps
    // the slider's sign, 1000 showing as 100.0, although "APPLY" sends "-100". Values such as
    // -9.999 need a sign and four digits, which tests the width of the display.
    void slidersShowTheirValueWithoutSending_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("lcd");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("shown");

        QTest::newRow("CH1 -100") << "sldCh1Offset"
                                  << "lcdCh1Offset" << -100 << -10.0;
        QTest::newRow("CH1 -37") << "sldCh1Offset"
                                 << "lcdCh1Offset" << -37 << -3.7;
        QTest::newRow("CH2 1") << "sldCh2Offset"
                               << "lcdCh2Offset" << 1 << 0.1;
        QTest::newRow("horizontal 1000") << "sldHorOffset"
                                         << "lcdHorOffset" << 1000 << 100.0;
        QTest::newRow("horizontal -999") << "sldHorOffset"
                                         << "lcdHorOffset" << -999 << -99.9;
        QTest::newRow("trigger -1") << "slTriggerLevel"
                                    << "lcdTriggerLevel" << -1 << -0.001;
        QTest::newRow("trigger 1") << "slTriggerLevel"
                                   << "lcdTriggerLevel" << 1 << 0.001;
        QTest::newRow("trigger -9999") << "slTriggerLevel"
                                       << "lcdTriggerLevel" << -9999 << -9.999;
        QTest::newRow("trigger 10000") << "slTriggerLevel"
                                       << "lcdTriggerLevel" << 10000 << 10.0;
    }

    void slidersShowTheirValueWithoutSending()
    {
        QFETCH(QString, slider);
        QFETCH(QString, lcd);
        QFETCH(int, position);
        QFETCH(double, shown);

        WindowHarness harness;
        auto *readOut = harness.widget<QLCDNumber>(lcd);
        // The spy has to exist before the slider moves, as overflow is signalled while the new
        // value is being displayed.
        QSignalSpy overflow(readOut, &QLCDNumber::overflow);
        harness.widget<QSlider>(slider)->setValue(position);

        // QCOMPARE on doubles allows a tiny relative error, so rounding in the division does not
        // matter.
        QCOMPARE(readOut->value(), shown);
        // The read-out must be able to show the value, not just hold it.
        QCOMPARE(overflow.count(), 0);
        QVERIFY(!readOut->checkOverflow(shown));
        QCOMPARE(harness.commands(), QStringList());
    }

    void zeroButtonsCentreTheirSliderWithoutSending_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("lcd");
        QTest::addColumn<int>("position");

        // Order within a group: button, slider, read-out.
        const QList<QStringList> groups = {
            {"btnCh1OffsetZero", "sldCh1Offset", "lcdCh1Offset"},
            {"btnCh2OffsetZero", "sldCh2Offset", "lcdCh2Offset"},
            {"btnHorOffsZero", "sldHorOffset", "lcdHorOffset"},
            {"btnTriggerLevelZero", "slTriggerLevel", "lcdTriggerLevel"}};
        for (const QStringList &group : groups) {
            // Two rows per slider: from 37 the button has to move it, from 0 it has nothing to do.
            QTest::addRow("%s from 37", qPrintable(group[0]))
                << group[0] << group[1] << group[2] << 37;
            QTest::addRow("%s from 0", qPrintable(group[0]))
                << group[0] << group[1] << group[2] << 0;
        }
    }

    void zeroButtonsCentreTheirSliderWithoutSending()
    {
        QFETCH(QString, button);
        QFETCH(QString, slider);
        QFETCH(QString, lcd);
        QFETCH(int, position);

        WindowHarness harness;
        auto *control = harness.widget<QSlider>(slider);
        control->setValue(position);
        // Attached after the slider was placed, so only the move made by the button is counted.
        QSignalSpy moved(control, &QSlider::valueChanged);

        harness.widget<QPushButton>(button)->click();
        QCOMPARE(control->value(), 0);
        QCOMPARE(harness.widget<QLCDNumber>(lcd)->value(), 0.0);
        // A slider signals only a real change: 37 to 0 gives exactly one signal, with no steps in
        // between, and 0 to 0 gives none.
        QCOMPARE(moved.count(), position == 0 ? 0 : 1);
        QCOMPARE(harness.commands(), QStringList());
    }

    void silentInstrumentStillGetsEveryCommand()
    {
        WindowHarness harness;
        harness.chooseStartValues();
        // Switched on only after the start values are chosen and before the click, so it covers
        // the whole trigger list.
        harness.model().setSilentSettings(true);
        harness.widget<QPushButton>(QStringLiteral("btnTriggerApply"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(harness.sentCommands(),
                                  trigger("CH1", "DC", "RISE", "AUTO", "0V"), 10000);
    }

    // A setting reaches the picture: with CH1 switched off, the next screen image has no
    // yellow trace in the graticule field.
    void channelSwitchedOffDisappearsFromTheScreen()
    {
        WindowHarness harness;
        auto *label = harness.widget<QLabel>(QStringLiteral("label"));
        // Fetches the label's pixmap anew on each call. The conversion to RGB32 makes the
        // comparison with qRgb() exact; only pure yellow counts, within x 33 to 932 and y 60 to
        // 655.
        const auto yellowPixelsInField = [label] {
            const QImage image = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 60; y < 656; ++y)
                for (int x = 33; x < 933; ++x)
                    count += image.pixel(x, y) == qRgb(255, 255, 0);
            return count;
        };

        // The cache key changes when the label gets another pixmap, so this waits for a fresh
        // picture instead of judging the one already there.
        qint64 key = label->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().cacheKey() != key, 4000);
        // The trace must be clearly visible first, or finding no yellow pixels later would prove
        // nothing.
        QVERIFY(yellowPixelsInField() > 500);

        // Index 1 is OFF. Changing the list alone sends nothing, so the apply button has to
        // follow.
        harness.widget<QComboBox>(QStringLiteral("cbCh1On"))->setCurrentIndex(1);
        harness.widget<QPushButton>(QStringLiteral("btnApplyVertCh1"))->click();
        // The key is read again after the click, so the picture shown up to then does not count as
        // the new one.
        key = label->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().cacheKey() != key, 4000);
        QCOMPARE(yellowPixelsInField(), 0);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(PanelsTest)
#include "tst_panels.moc"
